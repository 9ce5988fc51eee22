#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/core/Vec2.h"

// A container carried to a point, tipped, held while it pours, set upright and carried home: a bottle
// emptied into another, a dose given to the girl.
class Pour {
 public:
  struct Settings {
    eng::Vec2 to;
    double carry = 1.0;
    double tilt = -90;
    double tiltTime = 0.4;
    // From the end of the tilt to the pour call-back, and from it to setting upright.
    double beforePour = 0;
    double hold = 1.0;
    eng::Vec2 home;
    double carryHome = 1.0;
    // After arriving home, before the done call-back.
    double settle = 0;
    std::function<void()> onPour;
    std::function<void()> onDone;
  };

  static eng::ActionPtr create(const Settings& settings);
};
