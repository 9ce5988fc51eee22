/*
 * Holds the state of the daily bonus layer: tables of seven entries for places, rewards and tick
 * sprites, next to a day index, a coin total and a claim flag. The node pointers start out null.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Vec2.h"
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

  void menuCloseCallback(eng::Node* sender);
  void onBackKey();

  std::array<eng::Vec2, 7> dayPositions = {
      {{320, 688}, {480, 668}, {480, 548}, {440, 448}, {305, 428}, {180, 428}, {180, 548}}};
  std::array<int, 7> dayRewards = {100, 150, 200, 250, 300, 400, 450};
  std::array<eng::Sprite*, 7> dayTicks{};
  // Has to stay within 0 to 6 wherever it indexes the seven-entry arrays, since std::array's
  // operator[] makes no range check.
  int dayIndex = 0;
  int coins = 0;
  bool claimed = false;
  bool backKeyLatch = false;
  eng::Vec2 counterPosition{320, 1008};
  std::string labelFont = "f_DalelandsUncialCondensed.otf";

  eng::Sprite* coinCounter = nullptr;
  eng::Sprite* flyingCoin = nullptr;
  eng::Label* coinLabel = nullptr;
  eng::MenuItemImage* collectButton = nullptr;
};
