#pragma once

// What leads on in a screen, as a finger does it: what the stuck hint points at, and what the demo
// and the monkey do to play a level they know nothing else about.

#include <optional>

#include "engine/core/Vec2.h"

struct Lead {
  enum class Gesture {
    Tap,   // at `at`
    Drag,  // from `at` to `to`: a tool taken there and carried to where it goes
    Rub,   // from `at` to `to`, then to and fro over `to`: a tool rubbing what it works
  };
  Gesture gesture = Gesture::Tap;
  // Canvas points. For a tool already taken, `at` is where it is (a touch anywhere moves it on).
  eng::Vec2 at;
  eng::Vec2 to;
};

// A screen that knows what leads on (the levels). Found on the running scene's first child.
class LeadsOn {
 public:
  virtual ~LeadsOn() = default;
  // Nothing while something opens, moves or plays out, and once the screen is finished.
  virtual std::optional<Lead> nextLead() const = 0;
  // Its work is over: the done button was pressed (or the level completed).
  virtual bool finishedHere() const = 0;
};
