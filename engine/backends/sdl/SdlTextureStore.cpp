#include "engine/backends/sdl/SdlTextureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/assets/PictureHeader.h"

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

struct Visible {
  int x = 0, y = 0, w = 0, h = 0;
  bool opaque = false;
};

// The smallest rectangle holding every pixel with any alpha, and whether every pixel is fully opaque.
// The surface is 32-bit RGBA in byte order.
Visible visibleRect(const SDL_Surface* s) {
  int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
  bool opaque = true;
  for (int row = 0; row < s->h; ++row) {
    const auto* px = static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch;
    int first = -1, last = -1;
    for (int col = 0; col < s->w; ++col) {
      std::uint8_t a = px[col * 4 + 3];
      if (a != 255) opaque = false;
      if (a == 0) continue;
      if (first < 0) first = col;
      last = col;
    }
    if (first < 0) continue;
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
    minY = std::min(minY, row);
    maxY = row;
  }
  if (maxX < 0) return {0, 0, 0, 0, false};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1, opaque};
}

// The trimmed picture in its whole rectangle, clear around it; the decoded surface is freed.
SDL_Surface* wholePicture(SDL_Surface* decoded, const PictureHeader& head) {
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, head.width, head.height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* rgba = whole ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(decoded);
  if (!rgba) {
    SDL_FreeSurface(whole);
    return nullptr;
  }
  SDL_FillRect(whole, nullptr, 0);
  SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
  SDL_Rect at{head.storedX, head.storedY, rgba->w, rgba->h};
  SDL_BlitSurface(rgba, nullptr, whole, &at);
  SDL_FreeSurface(rgba);
  return whole;
}

}  // namespace

SdlTextureStore::~SdlTextureStore() {
  for (auto& [path, e] : textures_)
    if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
}

const SdlPicture* SdlTextureStore::get(const std::string& path, std::string* why) {
  auto it = textures_.find(path);
  if (it == textures_.end()) it = textures_.emplace(path, load(path)).first;
  if (why) *why = it->second.why;
  return it->second.why.empty() ? &it->second.picture : nullptr;
}

void SdlTextureStore::release(const std::string& path) {
  auto it = textures_.find(path);
  if (it == textures_.end() || !it->second.why.empty()) return;  // a refusal is remembered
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

SdlTextureStore::Entry SdlTextureStore::load(const std::string& path) {
  if (path.empty()) return {{}, "no file"};
  SDL_Surface* decoded = nullptr;
  PictureHeader head{kShapeSize, kShapeSize, 0, 0, kShapeSize, kShapeSize};
  if (path[0] == '@') {
    decoded = makeShape(path);
  } else {
    // The header is read first: a huge picture is refused before anything is allocated for it.
    if (std::string why = checkImageHeader(path); !why.empty()) return {{}, why};
    readPictureHeader(path, head);
    decoded = IMG_Load(path.c_str());
  }
  if (!decoded) return {{}, std::string("cannot decode: ") + IMG_GetError()};
  if (decoded->w != head.storedWidth || decoded->h != head.storedHeight) {
    SDL_FreeSurface(decoded);
    return {{}, "cannot decode: its pixels do not have the size its header gives"};
  }
  if (!options_.trim && head.trimmed()) {
    decoded = wholePicture(decoded, head);
    if (!decoded) return {{}, std::string("cannot decode: ") + SDL_GetError()};
    head = {head.width, head.height, 0, 0, head.width, head.height};
  }
  // A trimmed picture's pixels are its kept rectangle, placed where its header says.
  SdlPicture pic;
  pic.width = head.width;
  pic.height = head.height;
  pic.keptX = head.storedX;
  pic.keptY = head.storedY;
  pic.keptWidth = decoded->w;
  pic.keptHeight = decoded->h;
  SDL_Surface* rgba = decoded;
  int cutX = 0, cutY = 0;  // the kept rectangle's corner in the decoded pixels
  if (SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) || decoded->format->palette ||
      SDL_HasColorKey(decoded)) {
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
      rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(decoded);
      if (!rgba) return {{}, std::string("cannot decode: ") + SDL_GetError()};
    }
    Visible v = visibleRect(rgba);
    pic.opaque = options_.copyOpaque && v.opaque;
    if (options_.trim && path[0] != '@') {
      // One clear pixel stays around the drawing, so a smoothly scaled edge fades out as before. A
      // picture trimmed by the pack already has exactly this rectangle.
      int x0 = std::max(0, v.x - 1), y0 = std::max(0, v.y - 1);
      int x1 = std::min(rgba->w, v.x + v.w + 1), y1 = std::min(rgba->h, v.y + v.h + 1);
      if (v.w == 0) x0 = y0 = x1 = y1 = 0;
      cutX = x0;
      cutY = y0;
      pic.keptX += x0;
      pic.keptY += y0;
      pic.keptWidth = x1 - x0;
      pic.keptHeight = y1 - y0;
    }
  } else {
    pic.opaque = options_.copyOpaque;  // a picture without an alpha channel
  }
  if (pic.keptWidth == 0 || pic.keptHeight == 0) {
    // Nothing shows: no texture is needed, and drawing it draws nothing.
    SDL_FreeSurface(rgba);
    return {pic, {}};
  }
  SDL_Surface* kept = rgba;
  SDL_Surface* part = nullptr;
  if (pic.keptWidth != rgba->w || pic.keptHeight != rgba->h) {
    auto* origin = static_cast<std::uint8_t*>(rgba->pixels) + cutY * rgba->pitch + cutX * 4;
    part = SDL_CreateRGBSurfaceWithFormatFrom(origin, pic.keptWidth, pic.keptHeight, 32, rgba->pitch,
                                              SDL_PIXELFORMAT_RGBA32);
    if (part) {
      kept = part;
    } else {
      pic.keptX -= cutX;
      pic.keptY -= cutY;
      pic.keptWidth = rgba->w;
      pic.keptHeight = rgba->h;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, kept);
  if (part) SDL_FreeSurface(part);
  SDL_FreeSurface(rgba);
  if (!t) return {{}, std::string("cannot make a texture: ") + SDL_GetError()};
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  pic.texture = t;
  return {pic, {}};
}

}  // namespace eng
