#include "engine/backends/sdl/SdlTextureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/assets/TextureCache.h"

namespace eng {

namespace {

constexpr int kShapeSize = 64;

double smoothstep(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

bool insideStar(double x, double y) {
  // A five-pointed star, point up, outer radius 1 and inner radius 0.45.
  constexpr double kInner = 0.45;
  double r = std::hypot(x, y);
  if (r > 1) return false;
  double a = std::atan2(x, y);  // 0 at the top, clockwise
  double sector = 2 * M_PI / 5;
  double local = std::fmod(std::fabs(a) + sector / 2, sector) - sector / 2;
  // Edge from the tip (radius 1, angle 0) to the valley (radius kInner, angle sector / 2), in polar
  // form: the point is inside when it lies on the centre's side of that edge.
  double tipX = 0, tipY = 1;
  double valX = kInner * std::sin(sector / 2), valY = kInner * std::cos(sector / 2);
  double px = r * std::sin(std::fabs(local)), py = r * std::cos(std::fabs(local));
  double cross = (valX - tipX) * (py - tipY) - (valY - tipY) * (px - tipX);
  return cross <= 0;
}

// Coverage of a shape over [-1, 1] x [-1, 1], y up.
using Coverage = std::function<double(double x, double y)>;

Coverage shapeCoverage(const std::string& name) {
  if (name == "@square")
    return [](double x, double y) { return 1 - smoothstep(0.75, 1.0, std::max(std::fabs(x), std::fabs(y))); };
  if (name == "@star")
    return [](double x, double y) {
      // 4 x 4 samples per pixel soften the edge.
      constexpr int kSamples = 4;
      constexpr double kStep = 2.0 / kShapeSize / kSamples;
      int hits = 0;
      for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j)
          if (insideStar(x + (i - 1.5) * kStep, y + (j - 1.5) * kStep)) ++hits;
      return double(hits) / (kSamples * kSamples);
    };
  return [](double x, double y) { return 1 - smoothstep(0.35, 1.0, std::hypot(x, y)); };
}

SDL_Surface* makeShape(const std::string& name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kShapeSize, kShapeSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  Coverage cover = shapeCoverage(name);
  for (int row = 0; row < kShapeSize; ++row) {
    auto* px = reinterpret_cast<std::uint8_t*>(s->pixels) + row * s->pitch;
    for (int col = 0; col < kShapeSize; ++col) {
      double x = (col + 0.5) / kShapeSize * 2 - 1;
      double y = 1 - (row + 0.5) / kShapeSize * 2;
      double a = std::clamp(cover(x, y), 0.0, 1.0);
      px[col * 4 + 0] = 255;
      px[col * 4 + 1] = 255;
      px[col * 4 + 2] = 255;
      px[col * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  return s;
}

}  // namespace

SdlTextureStore::~SdlTextureStore() {
  for (auto& [path, e] : textures_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlTextureStore::get(const std::string& path, std::string* why) {
  auto it = textures_.find(path);
  if (it == textures_.end()) it = textures_.emplace(path, load(path)).first;
  if (why) *why = it->second.why;
  return it->second.texture;
}

SdlTextureStore::Entry SdlTextureStore::load(const std::string& path) {
  if (path.empty()) return {nullptr, "no file"};
  SDL_Surface* surface = nullptr;
  if (path[0] == '@') {
    surface = makeShape(path);
  } else {
    // The header is read first: a huge picture is refused before anything is allocated for it.
    if (std::string why = checkImageHeader(path); !why.empty()) return {nullptr, why};
    surface = IMG_Load(path.c_str());
  }
  if (!surface) return {nullptr, std::string("cannot decode: ") + IMG_GetError()};
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!t) return {nullptr, std::string("cannot make a texture: ") + SDL_GetError()};
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return {t, {}};
}

}  // namespace eng
