#include "scenes/levels/Scene_Sleeping_Section.h"

#include "app/Layout.h"
#include "app/SceneFactory.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "platform/privateMessage.h"
#include "scenes/front/Scene_Home.h"

std::unique_ptr<eng::Scene> Scene_Sleeping_Section::createScene() {
  return createSceneWith<Scene_Sleeping_Section>("Scene_Sleeping_Section");
}

bool Scene_Sleeping_Section::init() {
  if (!Layer::init()) return false;
  eng::engine().input().addKeyListener(this, [this](eng::KeyCode k) { onKeyReleased(k); });
  auto bg = eng::Sprite::create("sss_bg.jpg");
  bg->setPosition(kLayoutPos[3]);
  addChild(std::move(bg), 0);
  return true;
}

void Scene_Sleeping_Section::onKeyReleased(eng::KeyCode key) {
  if (key != eng::KeyCode::Back || backKeyLatch) return;
  backKeyLatch = true;
  eng::engine().audio().playEffect("m_click.mp3");
  privateMessage("showSlot1");
  eng::engine().audio().stopAllEffects();
  stopAllActionsAndSchedulesInTree();
  eng::engine().director().replaceScene(Scene_Home::createScene(), eng::Transition::fade(1.0));
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(1.0), eng::CallFunc::create([this] { backKeyLatch = false; })}));
}
