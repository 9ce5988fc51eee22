#pragma once

namespace eng {

// Starts the SDL libraries (video, events, pictures, fonts) for as long as it lives. Offscreen mode
// uses SDL's dummy video driver, so no display is needed. Throws std::runtime_error when SDL fails.
class SdlContext {
 public:
  enum class Mode { Window, Offscreen };
  explicit SdlContext(Mode mode);
  ~SdlContext();
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;
};

}  // namespace eng
