/*
 * Opens fonts, measures text and turns lines of text into SDL textures, keeping fonts and textures
 * for reuse. measure() and texture() both get their font through font(), and texture() stamps each
 * line it hands out with the frame counter that nextFrame() advances and measures age against.
 * check() opens the file apart from them and keeps its answer per path. Failed opens and renders
 * are kept too, as nulls.
 */
#include "engine/backends/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

namespace eng {

namespace {
constexpr std::size_t kKeepLines = 256;
constexpr std::size_t kMaxOpenFonts = 24;
constexpr std::uint64_t kUnusedFrames = 120;
constexpr int kCheckSize = 23;
constexpr const char* kCheckText = "Ag 0123456789";

std::uint32_t packColor(Color3B c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }
}  // namespace

SdlTextCache::~SdlTextCache() {
  for (auto& [key, line] : lines_)
    if (line.texture) SDL_DestroyTexture(line.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* SdlTextCache::font(const std::string& path, int size) {
  if (path.empty() || size <= 0) return nullptr;
  FontKey key{path, size};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Every window size asks for other pixel sizes; an open font holds a file, so the set stays small.
  if (fonts_.size() >= kMaxOpenFonts) {
    // Rendered lines outlive this, since their textures no longer need the font, but every pointer
    // font() returned earlier becomes invalid.
    for (auto& [k, open] : fonts_)
      if (open) TTF_CloseFont(open);
    fonts_.clear();
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  // A null is kept as well, so a file that fails to open is not tried again at this size until the
  // set is emptied.
  fonts_.emplace(key, f);
  return f;
}

std::string SdlTextCache::check(const std::string& path) {
  if (auto it = checked_.find(path); it != checked_.end()) return it->second;
  std::string why;
  // Opened at its own size so the fonts the labels use are untouched.
  if (TTF_Font* f = TTF_OpenFont(path.c_str(), kCheckSize)) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, kCheckText, SDL_Color{255, 255, 255, 255});
    if (s)
      SDL_FreeSurface(s);
    else
      why = std::string("cannot draw with the font: ") + TTF_GetError();
    TTF_CloseFont(f);
  } else {
    why = std::string("cannot open the font: ") + TTF_GetError();
  }
  checked_.emplace(path, why);
  return why;
}

bool SdlTextCache::measure(const TextStyle& style, const std::string& text, Size& out) {
  // A style size of 0.4 rounds to 0 and is raised to 1, as font() refuses sizes below 1.
  TTF_Font* f = font(style.fontPath, std::max(1, static_cast<int>(std::lround(style.size))));
  if (!f) return false;
  int w = 0, h = 0;
  if (text.empty()) {
    out = {0, double(TTF_FontHeight(f))};
    return true;
  }
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return false;
  out = {double(w), double(h)};
  return true;
}

SDL_Texture* SdlTextCache::texture(const TextStyle& style, const std::string& text, int pixelSize) {
  if (text.empty()) return nullptr;
  pixelSize = std::max(1, pixelSize);
  const LineView view{style.fontPath, pixelSize, packColor(style.color), text};
  auto it = lines_.find(view);
  if (it != lines_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_Texture* t = nullptr;
  if (TTF_Font* f = font(style.fontPath, pixelSize)) {
    SDL_Color c{style.color.r, style.color.g, style.color.b, 255};
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), c)) {
      t = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
  }
  // Stored even when null, so a line that cannot be rendered is not tried again every frame; the
  // key copies the strings the view only borrowed.
  lines_.emplace(LineKey{style.fontPath, pixelSize, packColor(style.color), text}, Line{t, frame_});
  return t;
}

void SdlTextCache::nextFrame() {
  ++frame_;
  if (lines_.size() <= kKeepLines) return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    // With over 256 lines held, one last drawn in frame 10 goes at frame 131, where the
    // difference, 121, first exceeds 120.
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
