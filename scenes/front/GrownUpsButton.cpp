/*
 * Adds a menu with a single picture button to the screen; a tap clicks, then passes the question
 * to the application and waits for its answer in a callback.
 */
#include "scenes/front/GrownUpsButton.h"

#include <memory>
#include <utility>

#include "effects/playSoundEffect.h"
#include "engine/Engine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/services/Application.h"

using namespace eng;

namespace {
const char* const kButton[2] = {"gp_btn_lock.png", "gp_btn_lock_p.png"};
const char* const kClick = "m_click.mp3";
}  // namespace

MenuItemImage* addGrownUpsButton(Layer& screen, Vec2 at, int z, std::function<void()> passed) {
  auto* menu = screen.add(Menu::create(), z);
  auto* button = menu->addItem(MenuItemImage::create(kButton[0], kButton[1], [passed](Node*) {
    playSoundEffect(kClick);
    // Both lambdas hold their own copy of `passed`, so it is still there if the answer comes after
    // this function has returned. An empty `passed` is allowed.
    engine().application().askGrownUp([passed](bool right) {
      if (right && passed) passed();
    });
  }));
  button->setPosition(at);
  return button;
}
