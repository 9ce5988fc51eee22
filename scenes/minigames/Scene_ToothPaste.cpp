#include "scenes/minigames/Scene_ToothPaste.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "effects/latchBackKey.h"
#include "effects/playSoundEffect.h"
#include "engine/Engine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/kit/PushedScreenExit.h"

namespace {
// Until the game itself is built, its done button shows from the start.
const char* const kDone[2] = {"c_btn_next.png", "c_btn_next_p.png"};
const eng::Vec2 kDonePos{520, 968};
constexpr int kDoneMenuZ = 50;
}  // namespace

std::unique_ptr<eng::Scene> Scene_ToothPaste::createScene() {
  return createSceneWith<Scene_ToothPaste>("Scene_ToothPaste");
}

bool Scene_ToothPaste::init() {
  if (!Layer::init()) return false;
  auto bg = eng::Sprite::create("sct_bg.jpg");
  bg->setPosition(kCanvasCentre);
  addChild(std::move(bg), 0);
  auto* menu = add(eng::Menu::create(), kDoneMenuZ);
  doneButton = menu->addItem(eng::MenuItemImage::create(
      kDone[0], kDone[1], [this](eng::Node* sender) { MenuCloseCallback(sender); }));
  doneButton->setPosition(kDonePos);
  eng::engine().input().addKeyListener(this, [this](eng::KeyCode k) { onKeyReleased(k); });
  return true;
}

void Scene_ToothPaste::MenuCloseCallback(eng::Node* sender) {
  if (sender != doneButton) return;
  playSoundEffect("m_click.mp3");
  doneButton->setVisible(false);
  eng::engine().director().popScene();
}

void Scene_ToothPaste::onKeyReleased(eng::KeyCode key) {
  if (key != eng::KeyCode::Back) return;
  latchBackKey(*this, backKeyLatch, [] {
    playSoundEffect("m_click.mp3");
    PushedScreenExit::toHome();
  });
}
