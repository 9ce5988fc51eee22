#pragma once

#include <array>
#include <memory>

#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"
#include "scenes/levels/kit/RubCounter.h"
#include "scenes/levels/kit/WipeSpot.h"

// Level 3: the fairy's house tidied in three tasks taken in any order: wipe three dirt spots with a
// cloth, fill the vase with six flowers in a close-up, open the window's padlock with a key. The
// opened lock alone brings the done button.
class Scene_Open_House : public LevelSceneFrame {
 public:
  Scene_Open_House();
  static std::unique_ptr<eng::Scene> createScene();

 protected:
  void buildLevel() override;
  void touchBegan(eng::Vec2 p) override;

 private:
  void buildStages();
  void buildTools();
  void clothIntro();
  void wipe(eng::Vec2 p);
  void clothFinish();
  void itemPlacedCallback(int n);
  void keyTurning(int k);
  void lockOpened();

  Stage* wiping = nullptr;
  Stage* vaseStage = nullptr;
  Stage* lock = nullptr;
  std::array<bool, 3> spotClean{};
  std::array<int, 3> dirtOpacity{255, 255, 255};
  int rubCount = 0;

  eng::Sprite* background = nullptr;
  eng::Sprite* vase = nullptr;
  eng::Sprite* window = nullptr;
  eng::Sprite* padlock = nullptr;
  eng::Sprite* character = nullptr;
  eng::Sprite* eyes = nullptr;
  eng::Sprite* lips = nullptr;
  std::array<eng::Sprite*, 3> hintArrows{};
  std::array<eng::Sprite*, 3> dirtSpots{};
  eng::Sprite* cloth = nullptr;
  eng::Sprite* taskPopup = nullptr;
  eng::Sprite* lockCloseUp = nullptr;
  eng::Sprite* vasePop = nullptr;
  std::array<eng::Sprite*, 6> vaseButtons{};
  std::array<eng::Sprite*, 6> vaseItems{};
  std::array<eng::Sprite*, 6> vaseTargets{};
  std::array<eng::Sprite*, 3> keyButtons{};
  std::array<eng::Sprite*, 3> keys{};

  RubCounter rubbing;
  std::array<WipeSpot, 3> spots;
};
