#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/kit/StuckHint.h"

namespace eng {
class Action;
class Label;
class MenuItemImage;
class Node;
class ProgressTimer;
class Sprite;
struct Touch;
}  // namespace eng

// The coin-catching mini-game pushed over level 0: six coins fall endlessly down three lanes, a tap
// on a lane moves the pot under it, twenty catches fill the bar and the done button pops back.
class Scene_Collect_Coin : public eng::Layer {
 public:
  static constexpr int kCoinCount = 6;

  // One coin's endless cycle: wait, fall, back to the top, wait again.
  struct CoinRun {
    double lane;
    double firstWait;
    double fall;
    double secondWait;
  };

  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  void positionChange(double dt);
  void fishCatcher(double dt);
  void timer(double dt);
  bool onTouchBegan(const eng::Touch& touch);
  void MenuCloseCallback(eng::Node* sender);
  void onKeyReleased();

  eng::Vec2 coinStart(int i) const;
  eng::Vec2 coinEnd(int i) const;

  std::array<CoinRun, kCoinCount> coinRuns = {{
      {120, 1, 5, 10},
      {320, 4, 4, 5},
      {520, 8, 4, 8},
      {120, 20, 4, 10},
      {320, 13, 4, 13},
      {520, 30, 4, 15},
  }};
  std::array<bool, kCoinCount> coinRunning{};
  int caughtCoin = 0;
  int catchPercent = 0;
  bool gameOver = false;
  bool backKeyLatch = false;
  // The done button has asked for the pop this frame; a back key in the same frame still goes Home.
  bool donePressed = false;

  std::array<eng::Sprite*, kCoinCount> fallingCoins{};
  eng::Sprite* pot = nullptr;
  eng::ProgressTimer* catchBar = nullptr;
  eng::MenuItemImage* doneButton = nullptr;
  eng::Label* title = nullptr;
  StuckHint hint;

  // What the stuck hint points at: the lane of the lowest coin the pot is not under, then the done button.
  // Only the child's own lane taps count as progress; a coin falling into a pot left alone does not.
  std::optional<eng::Vec2> nextControl() const;

 private:
  void buildCoinActions();
  void startRun(int i);
  void catchCoin(int i);

  std::array<std::shared_ptr<const eng::Action>, kCoinCount> runActions{};
  std::array<std::shared_ptr<const eng::Action>, kCoinCount> returnActions{};
  std::shared_ptr<const eng::Action> potSquash;
};
