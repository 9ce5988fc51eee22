/*
 * Turns canvas drawing calls into SDL geometry, scaling to the output and flipping y, since canvas
 * points grow upwards and SDL's grow downwards. Pictures come from images_ with transparent
 * margins possibly cut away, so quads and texture coordinates are adjusted to the kept rectangle.
 * On a software renderer, an opaque picture filling the output is drawn once into a cached texture
 * and copied from then on. Drawing calls also add to the frame's statistics and, when recording is
 * on, to a list of SDL calls; beginFrame comes first and resets the statistics.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/director/Director.h"
#include "engine/services/Texture.h"

namespace eng {

namespace {

// Corners come in the order bottom left, bottom right, top left, top right; the two triangles
// share the edge from bottom right to top left.
const int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};

SDL_Color sdlColor(Color4B c) { return {c.r, c.g, c.b, c.a}; }

bool isSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The four corners cover the whole output, the whole kept picture and nothing else, fully opaque.
bool coversOutput(const SDL_Vertex (&v)[4], int w, int h) {
  // Output y grows downwards, so the bottom corners sit at h and take texture coordinate 1.
  const float x[4] = {0, float(w), 0, float(w)}, y[4] = {float(h), float(h), 0, 0};
  const float u[4] = {0, 1, 0, 1}, t[4] = {1, 1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    // Positions may be off by a thousandth of a pixel from scaling; texture coordinates must match
    // exactly, which the clamping in drawImage makes possible at the edges.
    if (std::fabs(v[i].position.x - x[i]) > 1e-3f || std::fabs(v[i].position.y - y[i]) > 1e-3f) return false;
    if (v[i].tex_coord.x != u[i] || v[i].tex_coord.y != t[i] || v[i].color.a != 255) return false;
  }
  return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), images_(renderer), text_(renderer), software_(isSoftware(renderer)) {}

SdlRenderer::~SdlRenderer() { dropScaled(); }

// The scaled copies belong to the old renderer and cannot be drawn by the new one. SDL frees a
// renderer's textures along with it, so this must run while the old renderer still exists.
void SdlRenderer::attach(SDL_Renderer* renderer) {
  dropScaled();
  renderer_ = renderer;
  software_ = isSoftware(renderer);
  images_.attach(renderer);
  text_.attach(renderer);
}

void SdlRenderer::dropScaled() {
  for (auto& [path, s] : scaled_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  scaled_.clear();
}

// The scaled copy goes with its picture; left behind, it would be shown for a different picture
// loaded later under the same path.
void SdlRenderer::releasePicture(const std::string& path) {
  if (auto it = scaled_.find(path); it != scaled_.end()) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    scaled_.erase(it);
  }
  images_.release(path);
}

// Returns false when the caller must draw the picture itself: the quad does not fit the output
// exactly, or no target texture could be made.
bool SdlRenderer::drawScaled(const std::string& path, SDL_Texture* picture, const SDL_Vertex (&v)[4]) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!coversOutput(v, w, h)) return false;
  Scaled& s = scaled_[path];
  // One copy is kept per path. A new output size or any changed corner, colour included, makes it
  // again.
  if (!s.texture || s.width != w || s.height != h || std::memcmp(s.corners, v, sizeof v) != 0) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s = {};
    // Drawn by the same renderer with the same corners, so the copy holds exactly the pixels a
    // frame would have drawn.
    s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // The current target is put back after the copy is made, so drawing into another texture goes
    // on undisturbed.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (!s.texture || SDL_SetRenderTarget(renderer_, s.texture) != 0) {
      if (s.texture) SDL_DestroyTexture(s.texture);
      scaled_.erase(path);
      return false;
    }
    // A new target texture has undefined contents, so the picture must overwrite them, not blend
    // with them.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, picture, v, 4, kQuadIndices, 6);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
    s.width = w;
    s.height = h;
    std::memcpy(s.corners, v, sizeof v);
  }
  SDL_RenderCopy(renderer_, s.texture, nullptr, nullptr);
  return true;
}

// Runs the director's drawing against a renderer that produces no output, then passes the gathered
// paths to images_. Text measuring is forwarded to the real renderer, so anything placed by text
// size comes out as in a real frame. Paths may repeat.
void SdlRenderer::preferNextFrame(const Director& director) {
  // The frame drawn into a renderer that only notes which pictures it was given.
  class Noting : public Renderer {
   public:
    explicit Noting(SdlRenderer& r) : r_(r) {}
    std::vector<std::string> paths;
    void beginFrame() override {}
    void drawImage(const Texture& t, const UvRect&, const Quad&, std::uint8_t) override {
      paths.push_back(t.path());
    }
    void drawText(const TextStyle&, const std::string&, const Quad&, std::uint8_t) override {}
    void drawTriangles(const Texture* t, const std::vector<Vertex>&, Blend) override {
      if (t) paths.push_back(t->path());
    }
    void fillCanvas(Color4B) override {}
    void endFrame() override {}
    Size measureText(const TextStyle& s, const std::string& text) override { return r_.measureText(s, text); }

   private:
    SdlRenderer& r_;
  };
  Noting noting(*this);
  director.drawFrame(noting);
  images_.prefer(noting.paths);
}

Size SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {double(w), double(h)};
}

SdlRenderer::Mapping SdlRenderer::mapping() const {
  Size out = outputSize();
  // A 400 x 300 design on an 800 x 600 output gives a scale of 2 both ways; canvas y 50 then lands
  // at 600 - 100 = 500. The design size must not be zero.
  return {out.width / design_.width, out.height / design_.height, out.height};
}

void SdlRenderer::count(const Mapping& m, const Quad& q, bool blended) {
  Vec2 a = q.br - q.bl, b = q.tl - q.bl;
  // The cross product of two edges gives the area even for a rotated quad: 10 x 20 points at scale
  // 2 count as 800 pixels. Parts outside the output are counted too.
  double area = std::fabs(a.x * b.y - a.y * b.x) * m.sx * m.sy;
  (blended ? stats_.blended : stats_.copied) += area;
  ++stats_.draws;
}

void SdlRenderer::note(SDL_Texture* t, const std::string& path, SDL_BlendMode b, const SDL_Vertex* v, int n,
                       const int* indices, int ni) {
  if (!record_) return;
  // Vertices are copied, because callers pass stack arrays or the scratch buffer that the next
  // draw overwrites.
  SdlCall c{t, path, b, {v, v + n}, {}, false};
  if (indices) c.indices.assign(indices, indices + ni);
  record_->push_back(std::move(c));
}

void SdlRenderer::beginFrame() {
  stats_ = {};
  images_.takeFinished();
  text_.nextFrame();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::drawImage(const Texture& texture, const UvRect& uv, const Quad& dst, std::uint8_t opacity) {
  const SdlPicture* pic = images_.get(texture.path());
  if (!pic || !pic->texture || opacity == 0 || uv.u1 <= uv.u0 || uv.v1 <= uv.v0) return;
  // Only the kept rectangle of the picture is drawn: the asked part of the picture is cut to it, and
  // the quad shrinks with it (a quad is a parallelogram, so corners interpolate linearly).
  const double w = pic->width, h = pic->height;
  // With a picture 100 wide that keeps 50 pixels from x 20, asking for 0..1 is cut to 0.2..0.7,
  // and the quad shrinks to the same part of its width.
  double u0 = std::max(uv.u0, pic->keptX / w), u1 = std::min(uv.u1, (pic->keptX + pic->keptWidth) / w);
  double v0 = std::max(uv.v0, pic->keptY / h), v1 = std::min(uv.v1, (pic->keptY + pic->keptHeight) / h);
  // Nothing kept lies in the asked part. An empty kept rectangle also ends here, before the
  // divisions by its size below.
  if (u1 <= u0 || v1 <= v0) return;
  const Vec2 across = dst.br - dst.bl, up = dst.tl - dst.bl;
  auto at = [&](double u, double v) {
    // Texture v grows downwards while the quad's up edge points upwards, so t is measured from
    // uv.v1, the bottom.
    double s = (u - uv.u0) / (uv.u1 - uv.u0), t = (uv.v1 - v) / (uv.v1 - uv.v0);
    return dst.bl + across * s + up * t;
  };
  Quad q{at(u0, v1), at(u1, v1), at(u0, v0), at(u1, v0)};
  // Clamped: SDL refuses a coordinate a rounding error outside 0..1.
  auto ku = [&](double u) { return std::clamp((u * w - pic->keptX) / pic->keptWidth, 0.0, 1.0); };
  auto kv = [&](double v) { return std::clamp((v * h - pic->keptY) / pic->keptHeight, 0.0, 1.0); };
  Mapping m = mapping();
  SDL_Color c{255, 255, 255, opacity};
  auto vertex = [&](Vec2 p, double u, double v) {
    return SDL_Vertex{{float(p.x * m.sx), float(m.height - p.y * m.sy)}, c, {float(ku(u)), float(kv(v))}};
  };
  SDL_Vertex v[4] = {vertex(q.bl, u0, v1), vertex(q.br, u1, v1), vertex(q.tl, u0, v0), vertex(q.tr, u1, v0)};
  // An opaque picture still needs blending while it is faded.
  const bool blend = !(pic->opaque && opacity == 255);
  SDL_SetTextureBlendMode(pic->texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  count(m, q, blend);
  note(pic->texture, texture.path(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, v, 4, kQuadIndices, 6);
  // Counting and recording come before this shortcut, so both show the same draw whether or not
  // the cached copy is used.
  if (!blend && software_ && drawScaled(texture.path(), pic->texture, v)) return;
  SDL_RenderGeometry(renderer_, pic->texture, v, 4, kQuadIndices, 6);
}

void SdlRenderer::drawText(const TextStyle& style, const std::string& text, const Quad& dst,
                           std::uint8_t opacity) {
  if (opacity == 0) return;
  Mapping m = mapping();
  // Rendered at the size it takes on screen, then fitted to the measured box, so it stays sharp and
  // covers exactly what measureText said.
  int pixelSize = static_cast<int>(std::lround(style.size * m.sy));
  // A size of 20 at a vertical scale of 1.5 is rendered at 30 pixels. The opacity is applied
  // through the vertex colour, so fading needs no new text texture.
  SDL_Texture* t = text_.texture(style, text, pixelSize);
  if (!t) return;
  SDL_Color c{255, 255, 255, opacity};
  auto vertex = [&](Vec2 p, float u, float v) {
    return SDL_Vertex{{float(p.x * m.sx), float(m.height - p.y * m.sy)}, c, {u, v}};
  };
  SDL_Vertex v[4] = {vertex(dst.bl, 0, 1), vertex(dst.br, 1, 1), vertex(dst.tl, 0, 0), vertex(dst.tr, 1, 0)};
  count(m, dst, true);
  note(t, {}, SDL_BLENDMODE_BLEND, v, 4, kQuadIndices, 6);
  SDL_RenderGeometry(renderer_, t, v, 4, kQuadIndices, 6);
}

void SdlRenderer::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, Blend blend) {
  if (vertices.size() < 3) return;
  Mapping m = mapping();
  SDL_BlendMode mode = blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_Texture* t = nullptr;
  // Texture coordinates given over the whole picture, moved onto its kept rectangle.
  double su = 1, sv = 1, ou = 0, ov = 0;
  if (texture) {
    const SdlPicture* pic = images_.get(texture->path());
    if (!pic || !pic->texture) return;
    t = pic->texture;
    SDL_SetTextureBlendMode(t, mode);
    // With the same 100-wide picture keeping 50 pixels from 20, u 0.45 becomes 0.45 * 2 - 0.4 =
    // 0.5, the middle of the kept part. Triangles are not cut as quads are: coordinates outside it
    // are clamped to its edge.
    su = double(pic->width) / pic->keptWidth;
    sv = double(pic->height) / pic->keptHeight;
    ou = double(pic->keptX) / pic->keptWidth;
    ov = double(pic->keptY) / pic->keptHeight;
  } else {
    // Without a texture, SDL takes the blend mode for geometry from the renderer's draw state.
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  std::vector<SDL_Vertex>& out = scratch_;
  out.clear();
  for (const Vertex& v : vertices)
    out.push_back(
        {{float(v.pos.x * m.sx), float(m.height - v.pos.y * m.sy)},
         sdlColor(v.color),
         {float(std::clamp(v.uv.x * su - ou, 0.0, 1.0)), float(std::clamp(v.uv.y * sv - ov, 0.0, 1.0))}});
  // Leftover vertices that make no full triangle are dropped: 8 become 6.
  int count = static_cast<int>(out.size() / 3 * 3);
  for (int i = 0; i + 2 < count; i += 3) {
    Vec2 a{out[std::size_t(i)].position.x, out[std::size_t(i)].position.y};
    Vec2 b{out[std::size_t(i) + 1].position.x, out[std::size_t(i) + 1].position.y};
    Vec2 c{out[std::size_t(i) + 2].position.x, out[std::size_t(i) + 2].position.y};
    // These positions are already in output pixels, so the area needs no scaling; half the cross
    // product is one triangle.
    stats_.blended += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  ++stats_.draws;
  note(t, {}, mode, out.data(), count, nullptr, 0);
  SDL_RenderGeometry(renderer_, t, out.data(), count, nullptr, 0);
}

void SdlRenderer::fillCanvas(Color4B color) {
  if (color.a == 0) return;
  Size out = outputSize();
  (color.a == 255 ? stats_.copied : stats_.blended) += out.width * out.height;
  ++stats_.draws;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  // A fill is recorded as a single vertex that carries just the colour, with the last flag set to
  // tell it from geometry.
  if (record_)
    record_->push_back(
        {nullptr, {}, SDL_BLENDMODE_BLEND, {SDL_Vertex{{0, 0}, sdlColor(color), {0, 0}}}, {}, true});
  SDL_RenderFillRect(renderer_, nullptr);
}

Size SdlRenderer::measureText(const TextStyle& style, const std::string& text) {
  Size s;
  // The estimate counts bytes, not letters: size 20 with 5 bytes gives 60 x 24.
  if (text_.measure(style, text, s)) return s;
  // No font: the same estimate the headless stand-in makes, and nothing is drawn.
  return {0.6 * style.size * static_cast<double>(text.size()), style.size * 1.2};
}

std::string SdlRenderer::loadPicture(const std::string& path) { return images_.check(path); }

// Reads back the current render target, so it must be called while the finished picture is still
// there. The error text is written only on failure, and the surface is freed either way.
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
      // Rows are stepped by pitch because SDL may pad them; in RGBA32 the fourth byte of a pixel
      // is alpha.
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
