#include "engine/backends/sdl/SdlTextureStore.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdint>

#include "engine/assets/PictureHeader.h"

namespace eng {

namespace {

// What the decoder's threads allocated stays in arenas of their own; once they are done with a
// screen's pictures it is handed back rather than held for the rest of the run.
void handBackArenas() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

SdlTextureStore::~SdlTextureStore() {
  for (auto& [path, e] : textures_)
    if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
}

std::string SdlTextureStore::check(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second.why;
  Entry e;
  if (path.empty()) e.why = "no file";
  // The header is read first: a huge picture is refused before anything is allocated for it.
  if (e.why.empty() && path[0] != '@') e.why = checkPicture(path);
  textures_.emplace(path, e);
  if (e.why.empty() && decoding_ == Decoding::Ahead) decoder_.request(path, options_, false);
  if (e.why.empty() && decoding_ == Decoding::WhenChecked) get(path, &e.why);
  return e.why;
}

void SdlTextureStore::prefer(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    auto it = textures_.find(path);
    if (it == textures_.end() || (!it->second.decoded && it->second.why.empty()))
      decoder_.request(path, options_, true);
  }
}

void SdlTextureStore::takeFinished() {
  if (!renderer_) return;
  std::string path;
  DecodedPicture d;
  bool took = false;
  while (decoder_.takeFinished(path, d)) {
    took = true;
    auto it = textures_.find(path);
    if (it != textures_.end() && !it->second.decoded && it->second.why.empty())
      it->second = upload(path, std::move(d));
  }
  if (took && decoder_.idle()) handBackArenas();
}

const SdlPicture* SdlTextureStore::get(const std::string& path, std::string* why) {
  auto it = textures_.find(path);
  if (it == textures_.end() || (!it->second.decoded && it->second.why.empty())) {
    if (!renderer_) return nullptr;  // nothing is drawn before the renderer is attached
    Entry e = upload(path, decoder_.take(path, options_));
    if (it == textures_.end())
      it = textures_.emplace(path, std::move(e)).first;
    else
      it->second = std::move(e);
  }
  if (why) *why = it->second.why;
  return it->second.why.empty() ? &it->second.picture : nullptr;
}

void SdlTextureStore::release(const std::string& path) {
  auto it = textures_.find(path);
  if (it == textures_.end() || !it->second.why.empty()) return;  // a refusal is remembered
  decoder_.cancel(path);
  if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
  textures_.erase(it);
}

std::size_t SdlTextureStore::keptBytes() const {
  std::size_t n = 0;
  for (const auto& [path, e] : textures_) n += e.picture.keptBytes();
  return n;
}

std::size_t SdlTextureStore::wholeBytes() const {
  std::size_t n = 0;
  for (const auto& [path, e] : textures_) n += e.picture.wholeBytes();
  return n;
}

SdlTextureStore::Entry SdlTextureStore::upload(const std::string& path, DecodedPicture d) {
  Entry e{d.picture, d.why, true};
  if (!d.why.empty()) {
    e.picture = {};
    // Checked whole when first used, a picture is refused there; otherwise whoever asked is told.
    if (decoding_ != Decoding::WhenChecked && lateRefusal_) lateRefusal_(path, d.why);
    return e;
  }
  if (!d.pixels) return e;  // nothing shows: no texture is needed, and drawing it draws nothing
  SDL_Surface* kept = d.pixels;
  SDL_Surface* part = nullptr;
  if (e.picture.keptWidth != d.pixels->w || e.picture.keptHeight != d.pixels->h) {
    auto* origin = static_cast<std::uint8_t*>(d.pixels->pixels) + d.cutY * d.pixels->pitch + d.cutX * 4;
    part = SDL_CreateRGBSurfaceWithFormatFrom(origin, e.picture.keptWidth, e.picture.keptHeight, 32,
                                              d.pixels->pitch, SDL_PIXELFORMAT_RGBA32);
    if (part) {
      kept = part;
    } else {
      e.picture.keptX -= d.cutX;
      e.picture.keptY -= d.cutY;
      e.picture.keptWidth = d.pixels->w;
      e.picture.keptHeight = d.pixels->h;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, kept);
  if (part) SDL_FreeSurface(part);
  if (!t) {
    e.why = std::string("cannot make a texture: ") + SDL_GetError();
    e.picture = {};
    return e;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  e.picture.texture = t;
  return e;
}

}  // namespace eng
