#pragma once

#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// One decoded picture: only its visible rectangle is kept, with where that sits in the whole picture.
struct SdlPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;          // the whole picture, in pixels
  int keptX = 0, keptY = 0;           // the kept rectangle's top-left corner in the picture
  int keptWidth = 0, keptHeight = 0;  // its size; 0 x 0 when nothing in the picture shows
  bool opaque = false;                // no pixel is transparent: drawn without blending
  std::size_t keptBytes() const { return std::size_t(keptWidth) * std::size_t(keptHeight) * 4; }
  std::size_t wholeBytes() const { return std::size_t(width) * std::size_t(height) * 4; }
};

// The decoded pictures of one SDL_Renderer, by resolved path, each loaded on first use. The particle
// shapes "@circle", "@square" and "@star" are generated once as small soft white pictures.
class SdlTextureStore {
 public:
  // How pictures are kept; both on by default (off only to compare against).
  struct Options {
    // Keep only the visible rectangle and a one-pixel clear border. Off, a picture the pack trimmed is
    // put back into its whole clear rectangle, as it was drawn.
    bool trim = true;
    bool copyOpaque = true;  // mark pictures without transparency for drawing without blending
  };

  explicit SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextureStore();
  SdlTextureStore(const SdlTextureStore&) = delete;
  SdlTextureStore& operator=(const SdlTextureStore&) = delete;

  void setOptions(Options o) { options_ = o; }
  Options options() const { return options_; }

  // Null when the file cannot be decoded; `why` (when given) then says why. A file is tried once.
  const SdlPicture* get(const std::string& path, std::string* why = nullptr);
  // Frees the picture's pixels; it is decoded again if it is asked for later.
  void release(const std::string& path);
  std::size_t size() const { return textures_.size(); }
  // Bytes of pixels held (kept rectangles) and what the whole pictures would take.
  std::size_t keptBytes() const;
  std::size_t wholeBytes() const;

 private:
  struct Entry {
    SdlPicture picture;
    std::string why;
  };
  Entry load(const std::string& path);

  SDL_Renderer* renderer_;
  Options options_;
  std::map<std::string, Entry, std::less<>> textures_;
};

}  // namespace eng
