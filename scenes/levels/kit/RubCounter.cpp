#include "scenes/levels/kit/RubCounter.h"

#include "effects/playSoundEffect.h"

void RubCounter::count() {
  if (spec_.soundEvery != 0 && *count_ % spec_.soundEvery == 0) playSoundEffect(spec_.sound);
  *count_ += spec_.step;
}

bool RubCounter::rub(eng::Vec2 p, const HitArea& box) {
  if (!box.contains(p)) return false;
  count();
  return true;
}
