#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlTextCache.h"
#include "engine/backends/sdl/SdlTextureStore.h"
#include "engine/services/Renderer.h"

struct SDL_Renderer;

namespace eng {

class Director;

// Draws the engine's canvas through an SDL_Renderer (not owned): the canvas is stretched over the
// renderer's whole output (exact fit) with y flipped, every picture and particle batch goes through
// SDL_RenderGeometry. The window and the offscreen surface share it, so both draw the same pixels.
// endFrame() does not present: the host may draw its own cards on top first.
class SdlRenderer : public Renderer {
 public:
  // The SDL renderer may be null at first and attached later: pictures are checked and decoded
  // meanwhile, and nothing is drawn before.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  void attach(SDL_Renderer* renderer);
  // Decodes the pictures the director's next frame draws ahead of the others, on the decoder's
  // threads; the others follow unless held back.
  void preferNextFrame(const Director& director);
  // Told of a picture that passed its check but could not be decoded when it was drawn (or ahead).
  void onLateRefusal(std::function<void(const std::string& path, const std::string& why)> f) {
    images_.onLateRefusal(std::move(f));
  }

  void setDesignSize(Size canvas) { design_ = canvas; }
  Size designSize() const { return design_; }

  void beginFrame() override;
  void drawImage(const Texture& texture, const UvRect& uv, const Quad& dst, std::uint8_t opacity) override;
  void drawText(const TextStyle& style, const std::string& text, const Quad& dst,
                std::uint8_t opacity) override;
  void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, Blend blend) override;
  void fillCanvas(Color4B color) override;
  void endFrame() override {}
  Size measureText(const TextStyle& style, const std::string& text) override;
  std::string loadPicture(const std::string& path) override;
  std::string loadFont(const std::string& path) override { return text_.check(path); }
  void releasePicture(const std::string& path) override;

  // What the frame drawn since beginFrame() cost, in output pixels covered.
  struct FrameStats {
    double blended = 0;  // pixels drawn with blending
    double copied = 0;   // pixels copied without blending
    int draws = 0;
  };
  const FrameStats& stats() const { return stats_; }

  // One call made to SDL while drawing, kept to draw the same frame again without the engine.
  struct SdlCall {
    SDL_Texture* texture = nullptr;  // null for a fill or plain triangles
    std::string path;                // the picture's file, when it is a picture
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool fill = false;  // a fill of the whole output in the first vertex's colour
  };
  // Appends every call of the frames drawn from now on to `calls`; null stops.
  void recordInto(std::vector<SdlCall>* calls) { record_ = calls; }

  // Writes what has been drawn so far as a PNG of the output size; false with a reason on failure.
  bool savePng(const std::string& path, std::string& error);
  // The output size in pixels.
  Size outputSize() const;
  SDL_Renderer* sdl() const { return renderer_; }
  SdlTextCache& textCache() { return text_; }
  SdlTextureStore& textures() { return images_; }

 private:
  struct Mapping {
    double sx, sy, height;
  };
  Mapping mapping() const;
  void count(const Mapping& m, const Quad& q, bool blended);

  SDL_Renderer* renderer_;
  Size design_{640, 1096};
  SdlTextureStore images_;
  SdlTextCache text_;
  FrameStats stats_;
  // A picture the software renderer draws opaque over the whole output, drawn once at the output's
  // size (again when that changes) so that frames copy it 1:1 instead of scaling it each time.
  struct Scaled {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    SDL_Vertex corners[4];
  };
  bool drawScaled(const std::string& path, SDL_Texture* picture, const SDL_Vertex (&v)[4]);
  void dropScaled();
  void note(SDL_Texture* t, const std::string& path, SDL_BlendMode b, const SDL_Vertex* v, int n,
            const int* indices, int ni);
  std::vector<SDL_Vertex> scratch_;  // reused by every batch of triangles
  std::vector<SdlCall>* record_ = nullptr;
  bool software_ = false;
  std::map<std::string, Scaled> scaled_;
};

}  // namespace eng
