#include "scenes/front/Scene_Home.h"

#include "app/Layout.h"
#include "app/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_Home::createScene() { return createSceneWith<Scene_Home>("Scene_Home"); }

bool Scene_Home::init() {
  if (!Layer::init()) return false;
  auto bg = eng::Sprite::create("sh_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
