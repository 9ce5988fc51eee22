#pragma once

#include <string>

#include "engine/core/Size.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

// The game's resizable window and its renderer: accelerated with vsync when the system has it,
// SDL's software renderer otherwise. Throws std::runtime_error when no window can be opened.
class SdlWindow {
 public:
  // Without `withRenderer` the window opens at once and makeRenderer() makes the renderer later (the
  // slow part), so start-up work can run before it.
  SdlWindow(const std::string& title, int width, int height, bool withRenderer = true);
  // Throws std::runtime_error when the window cannot be drawn in.
  void makeRenderer();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // In window coordinates, which mouse and touch positions use.
  Size size() const;
  bool hasVsync() const { return vsync_; }
  void present();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
};

}  // namespace eng
