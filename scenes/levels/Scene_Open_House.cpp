#include "scenes/levels/Scene_Open_House.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_Open_House::createScene() {
  return createSceneWith<Scene_Open_House>("Scene_Open_House");
}

bool Scene_Open_House::init() {
  if (!LevelSceneFrame::init()) return false;
  auto bg = eng::Sprite::create("soh_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
