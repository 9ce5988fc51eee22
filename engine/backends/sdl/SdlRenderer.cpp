#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/services/Texture.h"

namespace eng {

namespace {

const int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

SDL_Color sdlColor(Color4B c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), images_(renderer), text_(renderer) {}

SdlRenderer::~SdlRenderer() = default;

Size SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {double(w), double(h)};
}

SdlRenderer::Mapping SdlRenderer::mapping() const {
  Size out = outputSize();
  return {out.width / design_.width, out.height / design_.height, out.height};
}

void SdlRenderer::beginFrame() {
  text_.nextFrame();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::drawImage(const Texture& texture, const UvRect& uv, const Quad& dst, std::uint8_t opacity) {
  SDL_Texture* t = images_.get(texture.path());
  if (!t || opacity == 0) return;
  Mapping m = mapping();
  SDL_Color c{255, 255, 255, opacity};
  auto vertex = [&](Vec2 p, double u, double v) {
    return SDL_Vertex{{float(p.x * m.sx), float(m.height - p.y * m.sy)}, c, {float(u), float(v)}};
  };
  SDL_Vertex v[4] = {vertex(dst.bl, uv.u0, uv.v1), vertex(dst.br, uv.u1, uv.v1), vertex(dst.tl, uv.u0, uv.v0),
                     vertex(dst.tr, uv.u1, uv.v0)};
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, t, v, 4, kQuadIndices, 6);
}

void SdlRenderer::drawText(const TextStyle& style, const std::string& text, const Quad& dst,
                           std::uint8_t opacity) {
  if (opacity == 0) return;
  Mapping m = mapping();
  // Rendered at the size it takes on screen, then fitted to the measured box, so it stays sharp and
  // covers exactly what measureText said.
  int pixelSize = static_cast<int>(std::lround(style.size * m.sy));
  SDL_Texture* t = text_.texture(style, text, pixelSize);
  if (!t) return;
  SDL_Color c{255, 255, 255, opacity};
  auto vertex = [&](Vec2 p, float u, float v) {
    return SDL_Vertex{{float(p.x * m.sx), float(m.height - p.y * m.sy)}, c, {u, v}};
  };
  SDL_Vertex v[4] = {vertex(dst.bl, 0, 1), vertex(dst.br, 1, 1), vertex(dst.tl, 0, 0), vertex(dst.tr, 1, 0)};
  SDL_RenderGeometry(renderer_, t, v, 4, kQuadIndices, 6);
}

void SdlRenderer::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, Blend blend) {
  if (vertices.size() < 3) return;
  Mapping m = mapping();
  SDL_BlendMode mode = blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_Texture* t = nullptr;
  if (texture) {
    t = images_.get(texture->path());
    if (!t) return;
    SDL_SetTextureBlendMode(t, mode);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  std::vector<SDL_Vertex> out;
  out.reserve(vertices.size());
  for (const Vertex& v : vertices)
    out.push_back({{float(v.pos.x * m.sx), float(m.height - v.pos.y * m.sy)},
                   sdlColor(v.color),
                   {float(v.uv.x), float(v.uv.y)}});
  int count = static_cast<int>(out.size() / 3 * 3);
  SDL_RenderGeometry(renderer_, t, out.data(), count, nullptr, 0);
}

void SdlRenderer::fillCanvas(Color4B color) {
  if (color.a == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, nullptr);
}

Size SdlRenderer::measureText(const TextStyle& style, const std::string& text) {
  Size s;
  if (text_.measure(style, text, s)) return s;
  // No font: the same estimate the headless stand-in makes, and nothing is drawn.
  return {0.6 * style.size * static_cast<double>(text.size()), style.size * 1.2};
}

std::string SdlRenderer::loadPicture(const std::string& path) {
  std::string why;
  images_.get(path, &why);
  return why;
}

bool SdlRenderer::savePng(const std::string& path, std::string& error) {
  Size out = outputSize();
  int w = static_cast<int>(out.width), h = static_cast<int>(out.height);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (!ok) error = SDL_GetError();
  if (ok) {
    // The frame is opaque; pixels read back may carry the surface's stray alpha.
    for (int row = 0; row < h; ++row) {
      auto* px = static_cast<std::uint8_t*>(s->pixels) + row * s->pitch;
      for (int col = 0; col < w; ++col) px[col * 4 + 3] = 255;
    }
    ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
  }
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
