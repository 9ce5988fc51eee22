#include "scenes/levels/kit/WipeSpot.h"

#include "engine/scene/Node.h"

WipeSpot::WipeSpot(eng::Node* spot, int* opacity, bool* clean, Spec spec)
    : spot_(spot), clean_(clean), spec_(spec), fade_(opacity, -spec.step, spec.faintest, 0, {spot}) {}

void WipeSpot::takeBox() { box_ = spot_->boundingBox(); }

bool WipeSpot::rub() {
  fade_.step();
  if (!fade_.reached()) return false;
  fade_.snap();
  *clean_ = true;
  spot_->setPosition(spec_.away);
  takeBox();
  return true;
}
