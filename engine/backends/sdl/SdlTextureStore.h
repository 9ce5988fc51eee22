#pragma once

#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// The decoded pictures of one SDL_Renderer, by resolved path, each loaded on first use. The particle
// shapes "@circle", "@square" and "@star" are generated once as small soft white pictures.
class SdlTextureStore {
 public:
  explicit SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextureStore();
  SdlTextureStore(const SdlTextureStore&) = delete;
  SdlTextureStore& operator=(const SdlTextureStore&) = delete;

  // Null when the file cannot be decoded; `why` (when given) then says why. A file is tried once.
  SDL_Texture* get(const std::string& path, std::string* why = nullptr);
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::string why;
  };
  Entry load(const std::string& path);

  SDL_Renderer* renderer_;
  std::map<std::string, Entry> textures_;
};

}  // namespace eng
