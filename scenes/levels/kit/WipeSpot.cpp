/*
 * Fades a spot rub by rub until it counts as wiped.
 */
#include "scenes/levels/kit/WipeSpot.h"

#include "engine/scene/Node.h"

WipeSpot::WipeSpot(eng::Node* spot, int* opacity, bool* clean, Settings settings)
    : spot_(spot),
      clean_(clean),
      settings_(settings),
      fade_(opacity, -settings.step, settings.faintest, 0, {spot}) {}

void WipeSpot::takeBox() { box_ = spot_->boundingBox(); }

bool WipeSpot::rub() {
  fade_.step();
  // With the default settings an opacity of 34 fades to 29 and is wiped.
  if (!fade_.reached()) return false;
  fade_.snap();
  *clean_ = true;
  spot_->setPosition(settings_.away);
  takeBox();
  return true;
}
