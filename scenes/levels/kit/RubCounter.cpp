#include "scenes/levels/kit/RubCounter.h"

#include "engine/Engine.h"

void RubCounter::count() {
  if (spec_.soundEvery != 0 && *count_ % spec_.soundEvery == 0)
    eng::engine().audio().playEffect(spec_.sound, false, 1.0, 0.0, 1.0);
  *count_ += spec_.step;
}

bool RubCounter::rub(eng::Vec2 p, const HitArea& box) {
  if (!box.contains(p)) return false;
  count();
  return true;
}
