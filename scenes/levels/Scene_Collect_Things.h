#pragma once

#include <array>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"
#include "scenes/levels/kit/TouchTable.h"

// Level 0: the fairy collects four things from the item tray, strictly in order: the toothpaste
// (a mini-game), a toothbrush colour, the coins (a mini-game) and four stones for the grinder.
class Scene_Collect_Things : public LevelSceneFrame {
 public:
  Scene_Collect_Things();
  static std::unique_ptr<eng::Scene> createScene();

  bool toothpasteStarted = false;
  bool brushOpening = false;
  bool brushOffered = false;
  bool brushChoosing = false;
  bool brushDone = false;
  bool coinGameStarted = false;
  bool grinderOpening = false;
  bool grinderOpen = false;
  bool stoneBusy = false;
  std::array<bool, 4> stoneGround{};
  bool stonesDone = false;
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

 protected:
  void buildLevel() override;
  void touchBegan(eng::Vec2 p) override;

 private:
  void buildTasks();
  void startMiniGame(int trayIndex, ScreenId game);
  void brushOffer();
  void brushChosen(int n);
  void grinderShown();
  void grindStone(int i);
  void stoneGroundDone();

  TouchTable tasks{&popupOpen};
};
