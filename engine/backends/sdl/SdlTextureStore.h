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

  // Null when the file cannot be decoded (reported once on standard error).
  SDL_Texture* get(const std::string& path);
  std::size_t size() const { return textures_.size(); }

 private:
  SDL_Texture* load(const std::string& path);

  SDL_Renderer* renderer_;
  std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace eng
