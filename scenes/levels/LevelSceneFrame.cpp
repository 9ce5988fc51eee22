#include "scenes/levels/LevelSceneFrame.h"

#include "app/defs/Screens.h"
#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "platform/privateMessage.h"

bool LevelSceneFrame::init() {
  if (!Layer::init()) return false;
  eng::engine().input().addKeyListener(this, [this](eng::KeyCode k) { onKeyReleased(k); });
  return true;
}

void LevelSceneFrame::onKeyReleased(eng::KeyCode key) {
  if (key != eng::KeyCode::Back || backKeyLatch) return;
  backKeyLatch = true;
  eng::engine().audio().playEffect("m_click.mp3");
  privateMessage("showSlot1");
  eng::engine().audio().stopAllEffects();
  stopAllActionsAndSchedulesInTree();
  eng::engine().director().replaceScene(screen(ScreenId::Home), eng::Transition::fade(1.0));
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(1.0), eng::CallFunc::create([this] { backKeyLatch = false; })}));
}
