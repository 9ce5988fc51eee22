/*
 * Counts moves in a caller-owned int, testing for the sound before adding the step, so from 0 the
 * defaults play it at 0, 20 and 40.
 */
#include "scenes/levels/kit/RubCounter.h"

#include "effects/playSoundEffect.h"

void RubCounter::count() {
  if (settings_.soundEvery != 0 && *count_ % settings_.soundEvery == 0) playSoundEffect(settings_.sound);
  *count_ += settings_.step;
}

bool RubCounter::rub(eng::Vec2 p, const HitArea& box) {
  if (!box.contains(p)) return false;
  count();
  return true;
}
