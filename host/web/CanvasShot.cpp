/*
 * Asks the browser to encode the canvas as a PNG, decodes the resulting data URL to bytes and
 * writes them to the in-memory file system; a JavaScript exception on the way becomes the C++
 * error text.
 */
#include "host/web/CanvasShot.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// Returns 0, or a message (to be freed) saying why the picture was not written.
// clang-format off
EM_JS(char*, fairyday_canvas_shot, (const char* path), {
  var problem = null;
  try {
    var url = Module.canvas.toDataURL('image/png');
    // A data URL is a header, a comma, then base64; atob gives one character per byte.
    var data = atob(url.substring(url.indexOf(',') + 1));
    var bytes = new Uint8Array(data.length);
    for (var i = 0; i < data.length; ++i) bytes[i] = data.charCodeAt(i);
    var file = UTF8ToString(path);
    var slash = file.lastIndexOf('/');
    // Neither a bare name (-1) nor a file in the root (0) has a folder to make.
    if (slash > 0) FS.mkdirTree(file.substring(0, slash));
    FS.writeFile(file, bytes);
  } catch (e) {
    problem = String(e && e.message || e);
  }
  if (problem == null) return 0;
  var size = lengthBytesUTF8(problem) + 1;
  var text = _malloc(size);
  stringToUTF8(problem, text, size);
  return text;
});
// clang-format on

}  // namespace

bool writeCanvasShot(const std::string& path, std::string& error) {
  std::unique_ptr<char, void (*)(void*)> problem(fairyday_canvas_shot(path.c_str()), std::free);
  if (!problem) return true;
  error = "cannot write the shot " + path + ": " + problem.get();
  return false;
}
