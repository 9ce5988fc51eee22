#include "scenes/front/Scene_DailyBonus.h"

#include "app/Layout.h"
#include "app/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_DailyBonus::createScene() { return createSceneWith<Scene_DailyBonus>("Scene_DailyBonus"); }

bool Scene_DailyBonus::init() {
  if (!Layer::init()) return false;
  auto bg = eng::Sprite::create("sa_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
