#pragma once

#include <array>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"
#include "scenes/levels/kit/DragTool.h"
#include "scenes/levels/kit/OpacityRub.h"
#include "scenes/levels/kit/RubCounter.h"
#include "scenes/levels/kit/TouchTable.h"

// Level 1: the fairy wakes up and the player gets her ready in five tasks, always in this order: comb
// her hair, brush her teeth, pour and give her medicine, choose a stick, put three pieces on her bag.
class Scene_WakeUp : public LevelSceneFrame {
 public:
  Scene_WakeUp();
  static std::unique_ptr<eng::Scene> createScene();

  bool hairPopupOpening = false;
  bool combReady = false;
  bool combActive = false;
  bool combDone = false;
  bool teethPopupOpening = false;
  bool brushReady = false;
  bool brushActive = false;
  bool brushDone = false;
  bool bottlesPopupOpening = false;
  bool bottlesReady = false;
  bool pourActive = false;
  bool bottleFilled = false;
  bool doseActive = false;
  bool doseDone = false;
  bool stickPopupOpening = false;
  bool sticksReady = false;
  bool stickChosen = false;
  bool bagPopupOpening = false;
  bool piecesReady = false;
  bool pieceActive = false;
  std::array<bool, 3> piecePlaced{};
  bool bagDone = false;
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

 protected:
  void buildLevel() override;
  void touchBegan(eng::Vec2 p) override;
  void touchMoved(eng::Vec2 p) override;
  void touchEnded(eng::Vec2 p) override;

 private:
  void buildTasks();
  void award();
  // Touch-began actions, in the order of the task chain.
  void openHair();
  void takeComb();
  void openTeeth();
  void takeBrush();
  void openBottles();
  void takeSmallBottle(int i);
  void giveDose();
  void openSticks();
  void chooseStick(int i);
  void openBag();
  void takePiece(int i);
  // Moves.
  void rubHair(eng::Vec2 p);
  void rubTeeth(eng::Vec2 p);
  // Call-backs.
  void hairFinish();
  void teethFinish();
  void drop();
  void filled();
  void doseDoneCallback();
  void stickChosenCallback();
  void piecesReadyCallback();
  void onPiecePlaced();

  TouchTable tasks{&popupOpen};
  RubCounter rubbing;
  OpacityRub neatRub, messyRub, stainRub;
  DragTool combTool, brushTool;
  std::array<DragTool, 2> pourTools;
  std::array<DragTool, 3> pieceTools;
};
