#include "scenes/Reward_Video.h"

#include "defs/SceneFactory.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"

std::unique_ptr<eng::Scene> Reward_Video::createScene() {
  return createSceneWith<Reward_Video>("Reward_Video");
}

bool Reward_Video::init() {
  if (!Layer::init()) return false;
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(0.5), eng::CallFunc::create([] { eng::engine().director().popScene(); })}));
  return true;
}
