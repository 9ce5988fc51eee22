#include "scenes/front/Scene_Loading.h"

#include "app/Layout.h"
#include "app/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_Loading::createScene() { return createSceneWith<Scene_Loading>("Scene_Loading"); }

bool Scene_Loading::init() {
  if (!Layer::init()) return false;
  auto bg = eng::Sprite::create("sl_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
