/*
 * Builds the scale actions of popups and ties a shared call-back to the end of several runs.
 */
#include "scenes/levels/kit/PopIn.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace eng;

ActionPtr PopIn::shape(double to, double dip, double grow, double settle) {
  return Sequence::create(
      {ScaleTo::create(grow, to), ScaleTo::create(settle, dip), ScaleTo::create(settle, to)});
}

ActionPtr PopIn::out(double seconds) { return ScaleTo::create(seconds, 0); }

void PopIn::endingWith(const ActionPtr& callback, std::initializer_list<std::pair<Node*, ActionPtr>> runs) {
  // With three nodes the call-back runs three times, each at the end of that node's own steps, so
  // it must bear repeating.
  for (const auto& [node, steps] : runs) node->runAction(Sequence::create({steps, callback}));
}
