#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class MenuItemImage;
class Node;
}  // namespace eng

// The coin-catching mini-game pushed over level 0.
class Scene_Collect_Coin : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  void MenuCloseCallback(eng::Node* sender);
  void onKeyReleased(eng::KeyCode key);

  bool backKeyLatch = false;
  eng::MenuItemImage* doneButton = nullptr;
};
