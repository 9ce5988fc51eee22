#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

union SDL_Event;

namespace eng {

class View;

// One thing the player or the window did, in the engine's terms.
struct InputEvent {
  enum class Kind { TouchDown, TouchMove, TouchUp, Back, Quit, Background, Foreground, Resized };
  Kind kind;
  Vec2 point;  // canvas points, for touches
  Size size;   // window size in pixels, for Resized
};

// Turns SDL events into the engine's single touch (mouse or finger, converted to canvas points by the
// view; a second finger is ignored while one is down), the back key (Escape or AC_Back, on release)
// and the window's life: closing, minimising or hiding, restoring, resizing.
class SdlInput {
 public:
  std::optional<InputEvent> translate(const SDL_Event& event, const View& view);
  bool touchIsDown() const { return owner_ != Owner::None; }

 private:
  enum class Owner { None, Mouse, Finger };
  Owner owner_ = Owner::None;
  std::int64_t finger_ = 0;
};

}  // namespace eng
