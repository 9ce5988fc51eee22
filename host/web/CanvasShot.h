#pragma once

#include <string>

// Writes what the page's canvas holds now (the frame just drawn, before it is shown) as a PNG at
// `path` in the page's in-memory file system, making the folders on the way; the page reads it back
// with FS.readFile. False, with the reason, when the picture is not written.
bool writeCanvasShot(const std::string& path, std::string& error);
