#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/services/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// Fonts by file and size, and rendered lines of text by text, font, size and colour, for one
// SDL_Renderer. Lines not drawn for a while are dropped so changing counters do not pile up.
class SdlTextCache {
 public:
  explicit SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  void attach(SDL_Renderer* renderer) { renderer_ = renderer; }
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // "" when the font file opens and draws a sample line, else why not. Checked once per file.
  std::string check(const std::string& path);
  // The size of the line at the style's size in canvas points; false when the font cannot be opened.
  bool measure(const TextStyle& style, const std::string& text, Size& out);
  // The line rendered at `pixelSize` (the style's size in output pixels); null when it cannot be.
  SDL_Texture* texture(const TextStyle& style, const std::string& text, int pixelSize);
  // Called once per frame: forgets lines unused for a while.
  void nextFrame();
  std::size_t lineCount() const { return lines_.size(); }

 private:
  using FontKey = std::pair<std::string, int>;
  using LineKey = std::tuple<std::string, int, std::uint32_t, std::string>;
  using LineView = std::tuple<std::string_view, int, std::uint32_t, std::string_view>;
  // Compares keys and views as views: tuples of different element types do not compare under clang.
  struct LineOrder {
    using is_transparent = void;
    static LineView view(const LineKey& key) {
      return {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)};
    }
    static const LineView& view(const LineView& line) { return line; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return view(a) < view(b);
    }
  };
  struct Line {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  TTF_Font* font(const std::string& path, int size);

  SDL_Renderer* renderer_;
  std::map<FontKey, TTF_Font*> fonts_;
  std::map<LineKey, Line, LineOrder> lines_;  // looked up by views, so a drawn line allocates nothing
  std::map<std::string, std::string> checked_;
  std::uint64_t frame_ = 0;
};

}  // namespace eng
