/*
 * Moves a tool with the touch between pickUp and released, using the level's own flag as the taken
 * state: reaching the target or a release other than Stay clears it.
 */
#include "scenes/levels/kit/DragTool.h"

#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace eng;

void DragTool::pickUp() {
  *settings_.active = true;
  pickUp_ = settings_.tool->position();
}

bool DragTool::moved(Vec2 p) {
  if (!isTaken()) return false;
  settings_.tool->setPosition(p + settings_.offset);
  if (!settings_.target.contains(p)) return false;
  *settings_.active = false;
  if (settings_.onTarget) settings_.onTarget();
  return true;
}

bool DragTool::released() {
  if (!isTaken()) return false;
  const Release& r = settings_.release;
  // The flag stays set here, so the tool rests where it was let go and the next moved call carries
  // it on.
  if (r.kind == Release::Kind::Stay) return true;
  *settings_.active = false;
  std::vector<ActionPtr> steps{
      MoveTo::create(r.seconds, r.kind == Release::Kind::ToPoint ? r.point : pickUp_)};
  if (r.bounce != 0) {
    steps.push_back(MoveBy::create(0.1, {0, r.bounce}));
    steps.push_back(MoveBy::create(0.1, {0, -r.bounce}));
  }
  if (r.onReturned) steps.push_back(CallFunc::create(r.onReturned));
  settings_.tool->runAction(Sequence::create(std::move(steps)));
  return true;
}
