#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/backends/sdl/PictureDecoder.h"

struct SDL_Renderer;

namespace eng {

// The decoded pictures of one SDL_Renderer, by resolved path. A picture is checked when first used
// (header and chunks), and decoded then, ahead on the decoder's threads, or when first drawn. The
// particle shapes "@circle", "@square" and "@star" are generated once as small soft white pictures.
class SdlTextureStore {
 public:
  using Options = PictureOptions;

  // The renderer may come later (attach()), so pictures can be decoded while it is being made.
  explicit SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextureStore();
  SdlTextureStore(const SdlTextureStore&) = delete;
  SdlTextureStore& operator=(const SdlTextureStore&) = delete;

  void attach(SDL_Renderer* renderer) { renderer_ = renderer; }
  void setOptions(Options o) { options_ = o; }
  Options options() const { return options_; }
  enum class Decoding {
    WhenChecked,  // decoded whole when first used: a damaged one is refused at once
    Ahead,        // queued for the decoder's threads, taken up between frames as they finish
    WhenDrawn,    // decoded when first drawn (or preferred): a run that draws little decodes little
  };
  void setDecoding(Decoding d) { decoding_ = d; }

  // Checks a picture without decoding it: "" when it can be decoded as far as its header and chunks
  // tell, else why not (and it is refused for good). A file is checked once.
  std::string check(const std::string& path);
  // Decodes these ahead of everything else, on the decoder's threads.
  void prefer(const std::vector<std::string>& paths);
  // Turns the pictures the threads have finished into textures (between frames), without waiting.
  void takeFinished();
  // Null when the file cannot be decoded; `why` (when given) then says why. A file is tried once.
  // A picture not decoded yet is decoded now (or waited for, when a thread has it).
  const SdlPicture* get(const std::string& path, std::string* why = nullptr);
  // Frees the picture's pixels; it is decoded again if it is asked for later.
  void release(const std::string& path);
  std::size_t size() const { return textures_.size(); }
  // Bytes of pixels held (kept rectangles) and what the whole pictures would take.
  std::size_t keptBytes() const;
  std::size_t wholeBytes() const;
  PictureDecoder& decoder() { return decoder_; }
  void onLateRefusal(std::function<void(const std::string& path, const std::string& why)> f) {
    lateRefusal_ = std::move(f);
  }

 private:
  struct Entry {
    SdlPicture picture;
    std::string why;
    bool decoded = false;
  };
  Entry upload(const std::string& path, DecodedPicture d);

  SDL_Renderer* renderer_;
  Options options_;
  Decoding decoding_ = Decoding::WhenChecked;
  std::function<void(const std::string& path, const std::string& why)> lateRefusal_;
  std::map<std::string, Entry, std::less<>> textures_;
  PictureDecoder decoder_;  // last: its threads stop before the entries go
};

}  // namespace eng
