#pragma once

#include "engine/core/Rect.h"

// A button of a host card: it fires when a touch that began on it ends on it.
struct CardButton {
  eng::Rect area;
  bool armed = false;

  void down(eng::Vec2 p) { armed = area.contains(p); }
  bool up(eng::Vec2 p) {
    bool fired = armed && area.contains(p);
    armed = false;
    return fired;
  }
};
