/*
 * Assembles one sequence from the settings, leaving out the optional waits when they are not above
 * 0 and the call-backs when they are empty.
 */
#include "scenes/levels/kit/Pour.h"

#include <vector>

#include "engine/action/Actions.h"

using namespace eng;

ActionPtr Pour::create(const Settings& settings) {
  std::vector<ActionPtr> steps{MoveTo::create(settings.carry, settings.to),
                               RotateTo::create(settings.tiltTime, settings.tilt)};
  if (settings.beforePour > 0) steps.push_back(DelayTime::create(settings.beforePour));
  if (settings.onPour) steps.push_back(CallFunc::create(settings.onPour));
  // With the default times the pour starts at 1.0 + 0.4 = 1.4 s and the container is home at 1.4 +
  // 1.0 + 0.4 + 1.0 = 3.8 s.
  steps.push_back(DelayTime::create(settings.hold));
  steps.push_back(RotateTo::create(settings.tiltTime, 0));
  steps.push_back(MoveTo::create(settings.carryHome, settings.home));
  if (settings.settle > 0) steps.push_back(DelayTime::create(settings.settle));
  if (settings.onDone) steps.push_back(CallFunc::create(settings.onDone));
  return Sequence::create(std::move(steps));
}
