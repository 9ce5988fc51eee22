#include "scenes/levels/Scene_WakeUp.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_WakeUp::createScene() {
  return createSceneWith<Scene_WakeUp>("Scene_WakeUp");
}

bool Scene_WakeUp::init() {
  if (!LevelSceneFrame::init()) return false;
  auto bg = eng::Sprite::create("sw_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
