#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "defs/LeadsOn.h"
#include "defs/Levels.h"
#include "effects/Girl.h"
#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "scenes/levels/kit/DressUp.h"
#include "scenes/levels/kit/Stages.h"
#include "scenes/levels/kit/StuckHint.h"

namespace eng {
class Label;
class MenuItemImage;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace eng

// What every level screen carries around its own stages, with the values of its row in kLevels: the
// level-complete popup and its routes, the bobbing done button, the back key, the finger trail, the
// stages and their busy flag, in the coin levels the coin counter, the award and the dress-up with
// its purchases and coin store, in the tray levels the tray intro and outro.
//
// A level derives from it, passes its row of kLevels, builds its elements and declares its stages in
// buildLevel() (calling buildFrameEffects() where its element order puts them); the stages take the
// touches and carry their tools. A level where the girl stands adopts her layers into `girl`, so praise,
// a close-up opening and the level's end move her face.
class LevelSceneFrame : public eng::Layer, public LeadsOn, public GirlScreen {
 public:
  explicit LevelSceneFrame(const LevelConfig& config);
  ~LevelSceneFrame() override;
  bool init() override;

  // The level's progress, by stage name (null for a name it has none of).
  const Stage* stage(std::string_view name) const { return stages_.find(name); }
  // Something opens, moves or plays out: touches start nothing.
  bool busy() const { return stages_.busy(); }
  // The pointing hand for a stuck child; it stays away over a popup and from the done press on.
  StuckHint& stuckHint() { return hint_; }
  // What the hand would show, as a gesture; nothing over a popup and from the done press on.
  std::optional<Lead> nextLead() const override;
  bool finishedHere() const override { return ending_ || completed_; }

 protected:
  // The level's own elements and stages.
  virtual void buildLevel() {}
  // A touch-began after the finger trail: it goes to the stages' rules and is always claimed. Moves and
  // lifts go to the stage whose tool is carried.
  virtual void touchBegan(eng::Vec2 p) { stages_.began(p); }
  // The last tray button has been sent on its way in.
  virtual void trayIn() {}
  // The done button: the tray outro, then the level-complete moment.
  virtual void MenuCloseCallback(eng::Node* sender);
  // The end of the outro: fanfare, the popup and the bursts.
  void completeLevel();
  // The frame's particle effects and coin HUD; built after buildLevel() unless the level built them.
  void buildFrameEffects();
  // Coins added in the store, so coins credited since the level opened are kept; they fly to the counter.
  void award(int coins);

  Stages& stages() { return stages_; }
  DressUp& dressUp() { return *dressUp_; }

  const LevelConfig& level;
  eng::MenuItemImage* doneButton = nullptr;
  eng::ParticleSystem* sparkleEffect = nullptr;
  eng::Sprite* itemTray = nullptr;
  std::vector<eng::Sprite*> trayButtons;
  std::vector<eng::Vec2> trayHome;

 private:
  bool isCoinLevel() const { return level.coinHud != CoinHud::None; }
  void buildCompletePopup();
  void buildDoneButton();
  void levelComplete(eng::Node* sender);
  void story();
  void trayStep(int index, eng::Vec2 to);
  void coinCollect(double dt);
  void onKeyReleased(eng::KeyCode key);
  void startTrail(eng::Vec2 p);
  std::optional<Lead> lead() const;
  std::optional<eng::Vec2> leadsOn() const;

  Stages stages_;
  StuckHint hint_;
  std::unique_ptr<DressUp> dressUp_;
  bool backKeyLatch_ = false;
  bool touchTrailOn_ = false;
  bool frameEffectsBuilt_ = false;
  bool ending_ = false;
  bool completed_ = false;
  int coins_ = 0;
  int shownCoins_ = 0;
  int introStep_ = -1;
  int outroStep_ = -1;

  eng::Sprite* completePopup_ = nullptr;
  eng::MenuItemImage* homeButton_ = nullptr;
  eng::MenuItemImage* rateButton_ = nullptr;
  eng::MenuItemImage* playAgainButton_ = nullptr;
  eng::MenuItemImage* nextButton_ = nullptr;
  eng::MenuItemImage* moreGamesButton_ = nullptr;
  std::array<eng::ParticleSystem*, 3> finalEffects_{};
  eng::ParticleSystem* touchEffect_ = nullptr;
  eng::Sprite* flyingCoin_ = nullptr;
  eng::Sprite* coinCounter_ = nullptr;
  eng::Label* coinLabel_ = nullptr;
};
