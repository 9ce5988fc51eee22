#pragma once

#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Vec2.h"

// A thing flying to where it lands, then a hop and back: what a placed piece, a key in its lock or a
// toy on its shelf does. A positive height goes up first, a negative one dips first.
struct LandAndHop {
  eng::Vec2 to;
  double flight = 1.0;
  double height = 30;
  double hopTime = 0.1;
  // Run in turn once it is back down (call-backs, waits).
  std::vector<eng::ActionPtr> then = {};

  eng::ActionPtr action() const;
  // The hop alone: up by `height` and back, `hopTime` each way.
  static eng::ActionPtr hop(double height, double hopTime = 0.1);
};
