#include "scenes/minigames/Scene_ToothPaste.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<eng::Scene> Scene_ToothPaste::createScene() {
  return createSceneWith<Scene_ToothPaste>("Scene_ToothPaste");
}

bool Scene_ToothPaste::init() {
  if (!Layer::init()) return false;
  auto bg = eng::Sprite::create("sct_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}
