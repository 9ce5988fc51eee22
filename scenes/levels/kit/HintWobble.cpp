/*
 * Runs two endless actions side by side, a 1 s swing and a 0.6 s bob, until take() stops them with
 * whatever else the node runs.
 */
#include "scenes/levels/kit/HintWobble.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace eng;

void HintWobble::start(Node* node) {
  node->runAction(
      RepeatForever::create(Sequence::create({RotateTo::create(0.5, 4), RotateTo::create(0.5, -4)})));
  node->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(0.3, {0, 5}), MoveBy::create(0.3, {0, -5})})));
}

void HintWobble::take(Node* node) {
  node->stopAllActions();
  node->setRotation(0);
}
