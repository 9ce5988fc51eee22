#pragma once

#include <array>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"

// Level 0: the fairy collects four things from the item tray, strictly in order: the toothpaste
// (a mini-game), a toothbrush colour, the coins (a mini-game) and four stones for the grinder.
class Scene_Collect_Things : public LevelSceneFrame {
 public:
  Scene_Collect_Things();
  static std::unique_ptr<eng::Scene> createScene();

 protected:
  void buildLevel() override;
  void trayIn() override;

 private:
  void buildStages();
  void startMiniGame(int trayIndex, ScreenId game);
  void brushChosen(int n);
  void grindStone(int i);
  void stoneGroundDone();

  Stage* toothpaste = nullptr;
  Stage* brushStage = nullptr;
  Stage* coinGame = nullptr;
  Stage* grinding = nullptr;
  int selectedStone = 0;

  std::array<eng::Sprite*, 4> collectedOverlays{};
  eng::Sprite* itemPopup = nullptr;
  eng::Sprite* grinder = nullptr;
  eng::Sprite* grinderMesh = nullptr;
  eng::Sprite* bowl = nullptr;
  std::array<eng::Sprite*, 4> stones{};
  eng::Sprite* brush = nullptr;
  std::array<eng::Sprite*, 3> brushButtons{};
  std::array<eng::Rect, 4> stoneRects{};
  std::array<eng::Rect, 3> brushRects{};
};
