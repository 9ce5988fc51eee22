#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"
#include "scenes/levels/kit/DragTool.h"
#include "scenes/levels/kit/StagedDone.h"

// Level 4: the fairy girl goes to sleep. A small fairy flies in and the bedside lamp falls and breaks;
// the player feeds the girl a toffee and her teeth, mends the lamp and puts it back, picks a stick
// from under the pillow, then tidies three toys away. The feeding and the lamp do not wait for each
// other; the done button closes the stick choice first and finishes the level second.
class Scene_Sleeping_Section : public LevelSceneFrame {
 public:
  Scene_Sleeping_Section();
  static std::unique_ptr<eng::Scene> createScene();

 protected:
  void buildLevel() override;
  void MenuCloseCallback(eng::Node* sender) override;

 private:
  void buildStages();
  // The toffee or the teeth, fed to her: `eaten` once it is in her mouth.
  DragTool::Settings feeding(eng::Sprite* food, eng::Vec2 mouth, double hop, std::function<void()> eaten);
  void intro();
  void lampFall();
  void returnLamp();
  void takeToy(int i);
  void toffeeDoneCallback();
  void teethDoneCallback();
  void piecePlaced(int i);
  void lampBack();
  void toyPlacedCallback(int i);
  void closeSticks();

  Stage* toffeeStage = nullptr;
  Stage* teethStage = nullptr;
  Stage* fall = nullptr;
  Stage* lampStage = nullptr;
  Stage* lampBackStage = nullptr;
  Stage* sticks = nullptr;
  Stage* toysStage = nullptr;
  int closingStage = 0;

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

  StagedDone closing;
};
