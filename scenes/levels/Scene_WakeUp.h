#pragma once

#include <array>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"
#include "scenes/levels/kit/DragTool.h"
#include "scenes/levels/kit/OpacityRub.h"
#include "scenes/levels/kit/RubCounter.h"

// Level 1: the fairy wakes up and the player gets her ready in five tasks, always in this order: comb
// her hair, brush her teeth, pour and give her medicine, choose a stick, put three pieces on her bag.
class Scene_WakeUp : public LevelSceneFrame {
 public:
  Scene_WakeUp();
  static std::unique_ptr<eng::Scene> createScene();

 protected:
  void buildLevel() override;
  void touchMoved(eng::Vec2 p) override;
  void touchEnded(eng::Vec2 p) override;

 private:
  void buildStages();
  void buildTools();
  void takeComb();
  void takeBrush();
  void takeSmallBottle(int i);
  void giveDose();
  void chooseStick(int i);
  void takePiece(int i);
  void rubHair(eng::Vec2 p);
  void rubTeeth(eng::Vec2 p);
  void hairFinish();
  void teethFinish();
  void drop();
  void filled();
  void doseDoneCallback();
  void stickChosenCallback();
  void onPiecePlaced();

  Stage* hair = nullptr;
  Stage* teeth = nullptr;
  Stage* medicine = nullptr;
  Stage* dose = nullptr;
  Stage* stick = nullptr;
  Stage* bag = nullptr;
  int dragIndex = 0;
  int rubCount = 0;
  int neatOpacity = 0;
  int messyOpacity = 255;
  int teethStainOpacity = 255;

  eng::Sprite* background = nullptr;
  eng::Sprite* character = nullptr;
  eng::Sprite* characterArm = nullptr;
  eng::Sprite* characterEyes = nullptr;
  eng::Sprite* characterLips = nullptr;
  eng::Sprite* characterHair = nullptr;
  eng::Sprite* popupBackdrop = nullptr;
  eng::Sprite* characterPopup = nullptr;
  eng::Sprite* scatteredHairs = nullptr;
  eng::Sprite* comb = nullptr;
  eng::Sprite* neatHairs = nullptr;
  eng::Sprite* yellowTeeth = nullptr;
  eng::Sprite* brush = nullptr;
  eng::Sprite* bottlesPopup = nullptr;
  eng::Sprite* bigBottle = nullptr;
  std::array<eng::Sprite*, 2> smallBottles{};
  std::array<eng::Sprite*, 2> drops{};
  eng::ParticleSystem* hairsEffect = nullptr;
  eng::Sprite* stickPopup = nullptr;
  std::array<eng::Sprite*, 3> sticks{};
  eng::Sprite* chosenStick = nullptr;
  eng::Sprite* bagPopup = nullptr;
  std::array<eng::Sprite*, 3> pieces{};
  std::array<eng::Sprite*, 3> pieceSlots{};
  // Taken once where the small bottles rest, and when the stick popup has opened.
  std::array<eng::Rect, 2> smallBottleBoxes{};
  std::array<eng::Rect, 3> stickBoxes{};

  RubCounter rubbing;
  OpacityRub neatRub, messyRub, stainRub;
  DragTool combTool, brushTool;
  std::array<DragTool, 2> pourTools;
  std::array<DragTool, 3> pieceTools;
};
