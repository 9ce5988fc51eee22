/*
 * Builds the landing and hop actions as sequences; running them on a node is the caller's part.
 */
#include "scenes/levels/kit/LandAndHop.h"

#include "engine/action/Actions.h"

using namespace eng;

ActionPtr LandAndHop::hop(double height, double hopTime) {
  return Sequence::create({MoveBy::create(hopTime, {0, height}), MoveBy::create(hopTime, {0, -height})});
}

ActionPtr LandAndHop::action() const {
  std::vector<ActionPtr> steps{MoveTo::create(flight, to), MoveBy::create(hopTime, {0, height}),
                               MoveBy::create(hopTime, {0, -height})};
  // With the defaults these start after 1.0 + 2 * 0.1 = 1.2 s.
  steps.insert(steps.end(), then.begin(), then.end());
  return Sequence::create(std::move(steps));
}
