/*
 * Shows an empty layer for half a second, then leaves by itself.
 */
#include "scenes/Reward_Video.h"

#include "defs/SceneFactory.h"
#include "defs/Screens.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"

std::unique_ptr<eng::Scene> Reward_Video::createScene() {
  return createSceneWith<Reward_Video>("Reward_Video");
}

bool Reward_Video::init() {
  if (!Layer::init()) return false;
  // The depth is read when the wait ends, not at init, and counts this scene too: 2 or more pops
  // back to the screen beneath, while 1 has nothing to pop to.
  runAction(eng::Sequence::create({eng::DelayTime::create(0.5), eng::CallFunc::create([] {
                                     eng::Director& director = eng::engine().director();
                                     // Started on its own there is no level beneath: the child goes Home.
                                     if (director.depth() > 1)
                                       director.popScene();
                                     else
                                       director.replaceScene(screen(ScreenId::Home));
                                   })}));
  return true;
}
