#include "scenes/levels/kit/Pour.h"

#include <vector>

#include "engine/action/Actions.h"

using namespace eng;

ActionPtr Pour::create(const Spec& spec) {
  std::vector<ActionPtr> steps{MoveTo::create(spec.carry, spec.to),
                               RotateTo::create(spec.tiltTime, spec.tilt)};
  if (spec.beforePour > 0) steps.push_back(DelayTime::create(spec.beforePour));
  if (spec.onPour) steps.push_back(CallFunc::create(spec.onPour));
  steps.push_back(DelayTime::create(spec.hold));
  steps.push_back(RotateTo::create(spec.tiltTime, 0));
  steps.push_back(MoveTo::create(spec.carryHome, spec.home));
  if (spec.settle > 0) steps.push_back(DelayTime::create(spec.settle));
  if (spec.onDone) steps.push_back(CallFunc::create(spec.onDone));
  return Sequence::create(std::move(steps));
}
