/*
 * Opens a resizable SDL window and makes its renderer, at once or in a later makeRenderer() call,
 * trying an accelerated one before the software one.
 */
#include "engine/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>

namespace eng {

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool withRenderer) {
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  if (withRenderer) makeRenderer();
}

void SdlWindow::makeRenderer() {
  if (renderer_) return;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  vsync_ = renderer_ != nullptr;
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    // The text is copied before SDL_DestroyWindow can change it, and the window is freed here
    // because a constructor that throws never runs the destructor; the null keeps a later
    // destructor from freeing it twice.
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    throw std::runtime_error("cannot draw in the window: " + why);
  }
  SDL_RendererInfo info;
  // What the renderer reports replaces the assumption made above.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

Size SdlWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {double(w), double(h)};
}

void SdlWindow::present() { SDL_RenderPresent(renderer_); }

}  // namespace eng
