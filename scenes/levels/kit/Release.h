#pragma once

#include <functional>

#include "engine/core/Vec2.h"

// What a dragged tool does when the finger lifts before it reached its target.
struct Release {
  enum class Kind { Stay, ToPoint, ToPickUp };

  // Stays where it was let go, still taken: the next drag anywhere moves it on.
  static Release stay() { return {}; }
  static Release to(eng::Vec2 point, double seconds = 0.5) { return {Kind::ToPoint, point, seconds}; }
  // Back to where the finger took it.
  static Release toPickUp(double seconds = 0.5) { return {Kind::ToPickUp, {}, seconds}; }
  // A hop of dy and back after the return, 0.1 s each way.
  Release withBounce(double dy) const {
    Release r = *this;
    r.bounce = dy;
    return r;
  }
  Release then(std::function<void()> fn) const {
    Release r = *this;
    r.onReturned = std::move(fn);
    return r;
  }

  Kind kind = Kind::Stay;
  eng::Vec2 point;
  double seconds = 0;
  double bounce = 0;
  std::function<void()> onReturned = {};
};
