#include "scenes/levels/Scene_Doctor_Treatment.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_Doctor_Treatment::createScene() {
  return createSceneWith<Scene_Doctor_Treatment>("Scene_Doctor_Treatment");
}

bool Scene_Doctor_Treatment::init() {
  if (!LevelSceneFrame::init()) return false;
  auto bg = eng::Sprite::create("sdt_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
