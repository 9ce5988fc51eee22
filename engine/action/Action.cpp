#include "engine/action/Action.h"

namespace eng {

namespace {
// Frame steps add up with rounding error; this much short of the end counts as the end.
constexpr double kEpsilon = 1e-9;
}  // namespace

double IntervalAction::step(double dt) {
  if (done_) return dt;
  if (!started_) {
    started_ = true;
    begin();
  }
  elapsed_ += dt;
  if (elapsed_ + kEpsilon >= duration_) {
    update(1.0);
    done_ = true;
    double left = elapsed_ - duration_;
    return left > 0 ? left : 0;
  }
  update(duration_ > 0 ? elapsed_ / duration_ : 1.0);
  return -1;
}

}  // namespace eng
