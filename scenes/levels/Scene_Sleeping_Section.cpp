#include "scenes/levels/Scene_Sleeping_Section.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_Sleeping_Section::createScene() {
  return createSceneWith<Scene_Sleeping_Section>("Scene_Sleeping_Section");
}

bool Scene_Sleeping_Section::init() {
  if (!LevelSceneFrame::init()) return false;
  auto bg = eng::Sprite::create("sss_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
