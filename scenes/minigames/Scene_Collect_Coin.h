#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/action/Action.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/kit/StuckHint.h"

namespace eng {
class MenuItemImage;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace eng

// The coin-catching mini-game pushed over level 0: six coins fall endlessly down three lanes, a tap
// on a lane moves the pot under it, twenty catches fill the bar and the done button pops back.
class Scene_Collect_Coin : public eng::Layer {
 public:
  static constexpr int kCoinCount = 6;

  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  // The pointing hand for a stuck child.
  StuckHint& stuckHint() { return hint_; }

 private:
  void buildCoinActions();
  void positionChange();
  void startRun(int i);
  void fishCatcher();
  void catchCoin(int i);
  void timer();
  bool onTouchBegan(eng::Vec2 p);
  // What the stuck hint points at: the lane of the lowest coin the pot is not under, then the done button.
  // Only the child's own lane taps count as progress; a coin falling into a pot left alone does not.
  std::optional<eng::Vec2> leadsOn() const;
  void MenuCloseCallback(eng::Node* sender);
  void onKeyReleased();

  StuckHint hint_;
  std::array<bool, kCoinCount> coinRunning_{};
  int catchPercent_ = 0;
  bool gameOver_ = false;
  bool backKeyLatch_ = false;
  // The done button has asked for the pop this frame; a back key in the same frame still goes Home.
  bool donePressed_ = false;

  std::array<eng::Sprite*, kCoinCount> fallingCoins_{};
  eng::Sprite* pot_ = nullptr;
  eng::ProgressTimer* catchBar_ = nullptr;
  eng::MenuItemImage* doneButton_ = nullptr;

  std::array<eng::ActionPtr, kCoinCount> runActions_{};
  std::array<eng::ActionPtr, kCoinCount> returnActions_{};
  eng::ActionPtr potSquash_;
};
