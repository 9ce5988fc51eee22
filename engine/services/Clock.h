#pragma once

namespace eng {

// Tells the frame loop how much game time the next frame covers.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nextFrameDelta() = 0;
};

}  // namespace eng
