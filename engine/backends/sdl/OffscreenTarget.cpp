/*
 * Pairs a surface in memory with a software renderer drawing into it; the constructor makes both
 * or throws.
 */
#include "engine/backends/sdl/OffscreenTarget.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace eng {

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    // The error text is copied before another SDL call can change it. The surface is freed here
    // because a throwing constructor runs no destructor.
    std::string why = SDL_GetError();
    SDL_FreeSurface(surface_);
    throw std::runtime_error("cannot draw offscreen: " + why);
  }
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

}  // namespace eng
