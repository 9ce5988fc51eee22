#pragma once

#include "engine/services/Clock.h"

namespace eng {

// A fixed step per frame, whatever the wall clock says.
class FixedClock : public Clock {
 public:
  explicit FixedClock(double step = 1.0 / 60) : step_(step) {}
  double nextFrameDelta() override { return step_; }

 private:
  double step_;
};

}  // namespace eng
