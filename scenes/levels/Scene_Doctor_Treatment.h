#pragma once

#include <array>
#include <memory>

#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"
#include "scenes/levels/kit/DragTool.h"
#include "scenes/levels/kit/OpacityRub.h"
#include "scenes/levels/kit/RubCounter.h"
#include "scenes/levels/kit/RubSpots.h"
#include "scenes/levels/kit/TouchTable.h"

// Level 2: the fairy is treated in a fixed order (scissors cut two ropes, soap froths two dirt
// spots, a tissue wipes them, a close-up opens and the comb tidies her hair), then dressed in a
// dress and a pair of wings from two item columns, the paid ones bought once with coins.
class Scene_Doctor_Treatment : public LevelSceneFrame {
 public:
  Scene_Doctor_Treatment();
  static std::unique_ptr<eng::Scene> createScene();

  void story() override;
  void MenuCloseCallback(eng::Node* sender) override;

  bool toolsReady = false;
  bool scissorsActive = false;
  bool scissorsDone = false;
  bool soapActive = false;
  bool soapDone = false;
  bool tissueActive = false;
  bool tissueDone = false;
  bool popupOpening = false;
  bool combReady = false;
  bool combActive = false;
  bool combDone = false;
  std::array<bool, 2> frothFull{};
  std::array<bool, 2> spotClean{};
  std::array<int, 2> frothOpacity{};
  std::array<int, 2> dirtOpacity{255, 255};
  int neatOpacity = 0;
  int messyOpacity = 255;
  int rubCount = 0;
  int introToolStep = -1;
  int introCategoryStep = -1;
  int outroToolStep = -1;
  int outroCategoryStep = -1;

  // Dress-up choice.
  std::array<bool, 2> categorySelected{};
  int dressIndex = 0;
  int wingsIndex = 0;
  bool dressChosen = false;
  bool wingsChosen = false;

  eng::Sprite* background = nullptr;
  eng::Sprite* itemPanel = nullptr;
  eng::Sprite* character = nullptr;
  eng::Sprite* arms = nullptr;
  eng::Sprite* eyes = nullptr;
  eng::Sprite* lips = nullptr;
  eng::Sprite* hairs = nullptr;
  eng::Sprite* dress = nullptr;
  eng::Sprite* wings = nullptr;
  eng::Sprite* flyingItem = nullptr;
  std::array<eng::Sprite*, 2> dirtSpots{};
  std::array<eng::Sprite*, 2> froth{};
  eng::Sprite* soap = nullptr;
  eng::Sprite* tissue = nullptr;
  std::array<eng::Sprite*, 4> toolButtons{};
  std::array<eng::Sprite*, 2> ropes{};
  eng::Sprite* scissors = nullptr;
  eng::Sprite* hairPopup = nullptr;
  eng::Sprite* closeUp = nullptr;
  eng::Sprite* scatteredHairs = nullptr;
  eng::Sprite* comb = nullptr;
  eng::Sprite* neatHairs = nullptr;
  eng::ParticleSystem* hairsEffect = nullptr;
  std::array<eng::Sprite*, 2> categoryButtons{};
  std::array<std::array<eng::Sprite*, 6>, 2> itemButtons{};
  eng::Rect ropeBox;
  RubSpots spots;

 protected:
  void buildLevel() override;
  void touchBegan(eng::Vec2 p) override;
  void touchMoved(eng::Vec2 p) override;
  void touchEnded(eng::Vec2 p) override;

 private:
  void buildTools();
  void buildTasks();
  void award();
  void toolStep(int& step, eng::Sprite* button, eng::Vec2 to);
  void takeTool(int tool, eng::Sprite* sprite);
  void cutRopes();
  void scissorsFinished();
  void soapSpot(std::size_t i);
  void tissueSpot(std::size_t i);
  void rubbedSpot(std::size_t i);
  void combMoved(eng::Vec2 p);
  void closeUpEnded();

  // The dress-up choice (its own source file).
  void buildDressUpTasks();
  void openCategory(int c);
  void tapItem(int n);
  void putOn(int c);
  void closeColumns();

  TouchTable tasks{&popupOpen};
  DragTool scissorsTool, soapTool, tissueTool, combTool;
  RubCounter rubbing{&rubCount, {}};
  std::array<OpacityRub, 2> frothRub, dirtRub;
  OpacityRub neatRub, messyRub;
};
