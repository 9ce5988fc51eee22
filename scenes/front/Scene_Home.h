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

 private:
  void buildExitPopup();
  void titleDrop();
  void titlePulse();
  void eventHandler(eng::Node* sender);
  void menuSoundCallback(eng::Node* sender);
  void onBackKey();
  void showExitPopup(bool show);
  void backMenuCallback(eng::Node* sender);

  int titleIndex_ = -1;
  int bonusCounter_ = 0;
  int bonusesClaimed_ = 0;
  bool exitPopupOpen_ = false;
  bool backKeyLatch_ = false;

  eng::Sprite* exitDimmer_ = nullptr;
  eng::Sprite* exitPanel_ = nullptr;
  eng::Menu* exitMenu_ = nullptr;
  eng::MenuItemImage* yesButton_ = nullptr;
  eng::MenuItemImage* noButton_ = nullptr;
  std::array<eng::MenuItemImage*, 4> promotionIcons_{};
  std::array<eng::Sprite*, 3> titleWords_{};
  eng::MenuItemImage* playButton_ = nullptr;
  eng::MenuItemImage* moreGamesButton_ = nullptr;
  eng::MenuItemImage* rateButton_ = nullptr;
  eng::MenuItemImage* soundButton_ = nullptr;
  eng::MenuItemImage* muteButton_ = nullptr;
  eng::Sprite* girl_ = nullptr;
  eng::Sprite* eyes_ = nullptr;
};
