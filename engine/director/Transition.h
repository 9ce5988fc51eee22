#pragma once

namespace eng {

// How the director shows a change of scene.
struct Transition {
  enum class Kind { None, Fade, MoveInR };
  Kind kind = Kind::None;
  double duration = 0;

  static Transition none() { return {}; }
  // Through black: the old scene darkens for the first half, the new one brightens for the second.
  static Transition fade(double seconds) { return {Kind::Fade, seconds}; }
  // The new scene slides in from the right edge over the old one.
  static Transition moveInR(double seconds) { return {Kind::MoveInR, seconds}; }
};

}  // namespace eng
