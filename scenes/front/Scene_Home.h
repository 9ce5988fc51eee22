#pragma once

#include <array>
#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng

// The first screen and the one every level returns to: the animated title, the fairy girl, the play,
// rate, more-games and music buttons, and the exit popup behind the back key.
class Scene_Home : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  void eventHandler(eng::Node* sender);
  void menuSoundCallback(eng::Node* sender);
  void backMenuCallback(eng::Node* sender);
  void onBackKey();

  int titleIndex = -1;
  int bonusCounter = 0;
  int bonusesClaimed = 0;
  bool exitPopupOpen = false;
  bool backKeyLatch = false;

  eng::Sprite* exitDimmer = nullptr;
  eng::Sprite* exitPanel = nullptr;
  eng::Menu* exitMenu = nullptr;
  eng::MenuItemImage* yesButton = nullptr;
  eng::MenuItemImage* noButton = nullptr;
  std::array<eng::MenuItemImage*, 4> promotionIcons{};
  std::array<eng::Sprite*, 3> titleWords{};
  eng::MenuItemImage* playButton = nullptr;
  eng::MenuItemImage* moreGamesButton = nullptr;
  eng::MenuItemImage* rateButton = nullptr;
  eng::MenuItemImage* soundButton = nullptr;
  eng::MenuItemImage* muteButton = nullptr;
  eng::Sprite* girl = nullptr;
  eng::Sprite* eyes = nullptr;

 private:
  void buildExitPopup();
  void titleDrop();
  void titlePulse();
  void showExitPopup(bool show);
};
