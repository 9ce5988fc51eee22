#pragma once

#include <array>
#include <memory>

#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"
#include "scenes/levels/kit/DragTool.h"
#include "scenes/levels/kit/StagedDone.h"
#include "scenes/levels/kit/TouchTable.h"

// Level 4: the fairy girl goes to sleep. A small fairy flies in and the bedside lamp falls and breaks;
// the player feeds the girl a toffee and her teeth, mends the lamp and puts it back, picks a stick
// from under the pillow, then tidies three toys away. The feeding and the lamp do not wait for each
// other; the done button closes the stick choice first and finishes the level second.
class Scene_Sleeping_Section : public LevelSceneFrame {
 public:
  Scene_Sleeping_Section();
  static std::unique_ptr<eng::Scene> createScene();

  void MenuCloseCallback(eng::Node* sender) override;

  bool toffeeActive = false;
  bool toffeeDone = false;
  bool teethActive = false;
  bool teethDone = false;
  bool lampPopupOpening = false;
  bool lampPopupReady = false;
  bool pieceDragActive = false;
  std::array<bool, 3> piecePlacedFlags{};
  bool lampRepaired = false;
  bool lampReturning = false;
  bool lampOnTable = false;
  bool pillowOpening = false;
  bool sticksShown = false;
  // Set when the done button closes the stick choice: its hidden buttons answer no more.
  bool sticksClosing = false;
  int closingStage = 0;
  bool toysReady = false;
  bool toyActive = false;
  std::array<bool, 3> toyPlaced{};
  bool toysDone = false;
  int selectedIndex = 0;

  eng::Sprite* background = nullptr;
  eng::Sprite* sideTable = nullptr;
  eng::Sprite* lamp = nullptr;
  eng::Sprite* brokenLamp = nullptr;
  eng::Sprite* blanket = nullptr;
  eng::Sprite* pillow = nullptr;
  eng::Sprite* sleepingCharacter = nullptr;
  eng::Sprite* fairy = nullptr;
  eng::Sprite* fairyWing = nullptr;
  eng::Sprite* toffee = nullptr;
  eng::Sprite* teeth = nullptr;
  std::array<eng::Sprite*, 3> arrows{};
  eng::Sprite* popupBackdrop = nullptr;
  eng::Sprite* stickPopupBg = nullptr;
  std::array<eng::Sprite*, 3> lampButtons{};
  std::array<eng::Sprite*, 3> lampPieces{};
  std::array<eng::Sprite*, 3> lampOutlines{};
  std::array<eng::Sprite*, 3> stickButtons{};
  std::array<eng::Sprite*, 3> stickChoices{};
  eng::Sprite* dropArea = nullptr;
  std::array<eng::Sprite*, 3> toys{};
  std::array<eng::Sprite*, 3> toySlots{};

 protected:
  void buildLevel() override;
  void touchBegan(eng::Vec2 p) override;
  void touchMoved(eng::Vec2 p) override;
  void touchEnded(eng::Vec2 p) override;

 private:
  void buildTasks();
  void intro();
  void popIn(void (Scene_Sleeping_Section::*ready)());
  // Touch-began actions.
  void takeToffee();
  void takeTeeth();
  void openLamp();
  void takePiece(int i);
  void returnLamp();
  void openPillow();
  void takeToy(int i);
  // Call-backs.
  void lampFall();
  void toffeeDoneCallback();
  void teethDoneCallback();
  void lampReady();
  void piecePlaced();
  void lampBack();
  void sticksReady();
  void toyPlacedCallback();
  void closeSticks();

  TouchTable tasks{&popupOpen};
  DragTool toffeeTool, teethTool;
  std::array<DragTool, 3> pieceTools, toyTools;
  StagedDone closing;
};
