#include "scenes/front/Scene_Age.h"

#include "app/Layout.h"
#include "app/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_Age::createScene() { return createSceneWith<Scene_Age>("Scene_Age"); }

bool Scene_Age::init() {
  if (!Layer::init()) return false;
  auto bg = eng::Sprite::create("sa_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
