#pragma once

#include <array>
#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class Label;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng

// The daily bonus: seven day marks around a circle and a collect button that pays the current day.
class Scene_DailyBonus : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

 private:
  void menuCloseCallback(eng::Node* sender);
  void onBackKey();

  std::array<eng::Sprite*, 7> dayTicks_{};
  int dayIndex_ = 0;
  int coins_ = 0;
  bool claimed_ = false;
  bool backKeyLatch_ = false;

  eng::Sprite* coinCounter_ = nullptr;
  eng::Sprite* flyingCoin_ = nullptr;
  eng::Label* coinLabel_ = nullptr;
  eng::MenuItemImage* collectButton_ = nullptr;
};
