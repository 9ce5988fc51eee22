#pragma once

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

// A picture in memory of the window's size with SDL's software renderer drawing into it: the
// headless host hands its renderer to the same SdlRenderer the window uses.
class OffscreenTarget {
 public:
  // Throws std::runtime_error when SDL cannot make the surface or its renderer.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
