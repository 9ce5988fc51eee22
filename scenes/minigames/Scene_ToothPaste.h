#pragma once

#include <memory>
#include <optional>

#include "engine/action/Action.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/kit/DragTool.h"
#include "scenes/levels/kit/StuckHint.h"
#include "scenes/levels/kit/TouchTable.h"

namespace eng {
class Label;
class MenuItemImage;
class Node;
class ParticleSystem;
class ProgressTimer;
class Sprite;
struct Touch;
}  // namespace eng

// The toothpaste mixing mini-game pushed over level 0: oil, flour, mint and clove are dragged into
// the bowl in turn and the spoon stirs them; each step pays 3 coins, and the done button pops back.
class Scene_ToothPaste : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  bool onTouchBegan(const eng::Touch& touch);
  void onTouchMoved(const eng::Touch& touch);
  void onTouchEnded(const eng::Touch& touch);
  void MenuCloseCallback(eng::Node* sender);
  void onKeyReleased();

  bool busy = false;
  bool oilDragging = false, oilDone = false;
  bool tubeDragging = false, tubeDone = false;
  bool mintDragging = false, mintDone = false;
  bool cloveDragging = false, cloveDone = false;
  bool stirring = false, stirDone = false;
  int oilStreamLevel = 0;
  int flourStreamLevel = 0;
  int coins = 0;
  bool backKeyLatch = false;
  // The done button has asked for the pop this frame; a back key in the same frame still goes Home.
  bool donePressed = false;

  eng::Sprite* bowlBack = nullptr;
  eng::Sprite* bowlFront = nullptr;
  eng::Sprite* oilBottle = nullptr;
  eng::Sprite* oilInBowl = nullptr;
  eng::ProgressTimer* oilStreamIn = nullptr;
  eng::ProgressTimer* oilStreamOut = nullptr;
  eng::Sprite* mint = nullptr;
  eng::Sprite* testTube = nullptr;
  eng::ProgressTimer* flourStreamIn = nullptr;
  eng::ProgressTimer* flourStreamOut = nullptr;
  eng::Sprite* fluidInBowl = nullptr;
  eng::Sprite* spoon = nullptr;
  eng::Sprite* mixture = nullptr;
  eng::Sprite* finishedBowl = nullptr;
  eng::Sprite* clove = nullptr;
  eng::ParticleSystem* sparkleEffect = nullptr;
  eng::Sprite* flyingCoin = nullptr;
  eng::Sprite* coinCounter = nullptr;
  eng::Label* coinLabel = nullptr;
  eng::MenuItemImage* doneButton = nullptr;
  StuckHint hint;

  // What the stuck hint points at: the next item, the bowl while one is carried, then the done button.
  std::optional<eng::Vec2> nextControl() const;
  const char* nextLine() const;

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
    bool* done;
    eng::Sprite* next;
  };
  struct Flavour {
    eng::Sprite* item;
    eng::Vec2 above;
    eng::Vec2 rest;
  };

  void buildScreen();
  void buildTouches();
  void pourSequence(const Pour& pour);
  void flavourDrop(const Flavour& drop, const eng::ActionPtr& end);
  void stir();
  void award();
  void release();

  TouchTable touches{&busy};
  DragTool oilDrag, tubeDrag, mintDrag, cloveDrag;
};
