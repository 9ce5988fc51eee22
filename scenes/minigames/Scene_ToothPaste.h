#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/action/Action.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/kit/Stages.h"
#include "scenes/levels/kit/StuckHint.h"

namespace eng {
class Label;
class MenuItemImage;
class Node;
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace eng

// The toothpaste mixing mini-game pushed over level 0: oil, flour, mint and clove are dragged into
// the bowl in turn and the spoon stirs them; each step pays 3 coins, and the done button pops back.
class Scene_ToothPaste : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  // The game's progress by stage ("oil", "test tube", "mint", "clove", "spoon"); null for none.
  const Stage* stage(std::string_view name) const { return stages_.find(name); }
  // Something moves or plays out: touches start nothing.
  bool busy() const { return stages_.busy(); }
  // The pointing hand for a stuck child.
  StuckHint& stuckHint() { return hint_; }

 private:
  // What one pour changes: the item, its streams and level, what fills the bowl, and what comes next.
  struct Pour {
    eng::Sprite* item;
    eng::Vec2 tilt;
    const char* sound;
    eng::ProgressTimer* streamIn;
    eng::ProgressTimer* streamOut;
    int* level;
    eng::Sprite* inBowl;
    Stage* stage;
    eng::Sprite* next;
  };
  struct Flavour {
    eng::Sprite* item;
    eng::Vec2 above;
    eng::Vec2 rest;
  };

  void buildScreen();
  void buildStages();
  void pourSequence(const Pour& pour);
  void flavourDrop(const Flavour& drop, const eng::ActionPtr& end);
  // The spoon goes into the bowl, then stirs.
  void spoonIn();
  void stir();
  void award(int coins);
  // What the stuck hint points at: the bowl while an item is carried, else the next item, then the
  // done button.
  std::optional<eng::Vec2> leadsOn() const;
  // The voice line of the step leadsOn() points at.
  const char* nextLine() const;
  void MenuCloseCallback(eng::Node* sender);
  void onKeyReleased();

  Stages stages_{[this](int coins) { award(coins); }};
  StuckHint hint_;
  Stage* oilStep_ = nullptr;
  Stage* tubeStep_ = nullptr;
  Stage* mintStep_ = nullptr;
  Stage* cloveStep_ = nullptr;
  Stage* stirStep_ = nullptr;
  int oilStreamLevel_ = 0;
  int flourStreamLevel_ = 0;
  int coins_ = 0;
  bool backKeyLatch_ = false;
  // The done button has asked for the pop this frame; a back key in the same frame still goes Home.
  bool donePressed_ = false;

  eng::Sprite* bowlBack_ = nullptr;
  eng::Sprite* bowlFront_ = nullptr;
  eng::Sprite* oilBottle_ = nullptr;
  eng::Sprite* oilInBowl_ = nullptr;
  eng::ProgressTimer* oilStreamIn_ = nullptr;
  eng::ProgressTimer* oilStreamOut_ = nullptr;
  eng::Sprite* mint_ = nullptr;
  eng::Sprite* testTube_ = nullptr;
  eng::ProgressTimer* flourStreamIn_ = nullptr;
  eng::ProgressTimer* flourStreamOut_ = nullptr;
  eng::Sprite* fluidInBowl_ = nullptr;
  eng::Sprite* spoon_ = nullptr;
  eng::Sprite* mixture_ = nullptr;
  eng::Sprite* finishedBowl_ = nullptr;
  eng::Sprite* clove_ = nullptr;
  eng::ParticleSystem* sparkleEffect_ = nullptr;
  eng::Sprite* flyingCoin_ = nullptr;
  eng::Sprite* coinCounter_ = nullptr;
  eng::Label* coinLabel_ = nullptr;
  eng::MenuItemImage* doneButton_ = nullptr;
};
