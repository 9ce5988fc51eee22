/*
 * Translates one SDL event at a time, returning nothing for those the engine does not use. The
 * state kept between calls is who owns the touch: a press claims it when it is free, moves and the
 * release count only from that owner, and the release frees it. Events must therefore arrive in
 * order, and all through the same object.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/director/View.h"

namespace eng {

std::optional<InputEvent> SdlInput::translate(const SDL_Event& e, const View& view) {
  using K = InputEvent::Kind;
  auto touch = [&](K kind, double x, double y) { return InputEvent{kind, view.screenToCanvas({x, y}), {}}; };
  auto fingerPoint = [&](K kind, float fx, float fy) {
    // SDL gives finger positions as fractions of the window, mouse positions as window
    // coordinates. Scaling by the frame brings fingers to the same units: 0.5 across a frame 800
    // wide is 400.
    Size frame = view.frameSize();
    return touch(kind, double(fx) * frame.width, double(fy) * frame.height);
  };
  switch (e.type) {
    case SDL_QUIT:
      return InputEvent{K::Quit, {}, {}};
    case SDL_APP_WILLENTERBACKGROUND:
      return InputEvent{K::Background, {}, {}};
    case SDL_APP_DIDENTERFOREGROUND:
      return InputEvent{K::Foreground, {}, {}};
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        // Minimising and hiding may both arrive for one action, so the receiver can see Background
        // twice in a row; the same goes for Foreground.
        case SDL_WINDOWEVENT_HIDDEN:
          return InputEvent{K::Background, {}, {}};
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          return InputEvent{K::Foreground, {}, {}};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return InputEvent{K::Resized, {}, {double(e.window.data1), double(e.window.data2)}};
        default:
          return std::nullopt;
      }
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        return InputEvent{K::Back, {}, {}};
      return std::nullopt;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events SDL makes up from fingers are ignored: the finger events themselves count.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || owner_ != Owner::None)
        return std::nullopt;
      // The mouse holds the touch until its left button is released; a finger landing meanwhile is
      // refused.
      owner_ = Owner::Mouse;
      return touch(K::TouchDown, e.button.x, e.button.y);
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ != Owner::Mouse) return std::nullopt;
      return touch(K::TouchMove, e.motion.x, e.motion.y);
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || owner_ != Owner::Mouse)
        return std::nullopt;
      owner_ = Owner::None;
      return touch(K::TouchUp, e.button.x, e.button.y);
    case SDL_FINGERDOWN:
      if (owner_ != Owner::None) return std::nullopt;
      owner_ = Owner::Finger;
      // The id is remembered so that another finger's moves or release cannot steer or end this
      // touch.
      finger_ = e.tfinger.fingerId;
      return fingerPoint(K::TouchDown, e.tfinger.x, e.tfinger.y);
    case SDL_FINGERMOTION:
      if (owner_ != Owner::Finger || e.tfinger.fingerId != finger_) return std::nullopt;
      return fingerPoint(K::TouchMove, e.tfinger.x, e.tfinger.y);
    case SDL_FINGERUP:
      if (owner_ != Owner::Finger || e.tfinger.fingerId != finger_) return std::nullopt;
      // Ownership is freed before the event is returned, so touchIsDown() is already false when
      // the caller handles the release.
      owner_ = Owner::None;
      return fingerPoint(K::TouchUp, e.tfinger.x, e.tfinger.y);
    default:
      return std::nullopt;
  }
}

}  // namespace eng
