#include "scenes/front/Scene_Selection.h"

#include "app/Layout.h"
#include "app/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_Selection::createScene() { return createSceneWith<Scene_Selection>("Scene_Selection"); }

bool Scene_Selection::init() {
  if (!Layer::init()) return false;
  auto bg = eng::Sprite::create("ss_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
