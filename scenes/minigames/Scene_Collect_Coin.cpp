#include "scenes/minigames/Scene_Collect_Coin.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_Collect_Coin::createScene() {
  return createSceneWith<Scene_Collect_Coin>("Scene_Collect_Coin");
}

bool Scene_Collect_Coin::init() {
  if (!Layer::init()) return false;
  auto bg = eng::Sprite::create("scc_bg.png");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
