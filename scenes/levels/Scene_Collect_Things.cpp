#include "scenes/levels/Scene_Collect_Things.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_Collect_Things::createScene() {
  return createSceneWith<Scene_Collect_Things>("Scene_Collect_Things");
}

bool Scene_Collect_Things::init() {
  if (!LevelSceneFrame::init()) return false;
  auto bg = eng::Sprite::create("sct_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
