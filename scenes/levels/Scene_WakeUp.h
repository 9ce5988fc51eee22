#pragma once

#include <array>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"
#include "scenes/levels/kit/Combing.h"
#include "scenes/levels/kit/RubCounter.h"
#include "scenes/levels/kit/RubFade.h"

// Level 1: the fairy wakes up and the player gets her ready in five tasks, always in this order: comb
// her hair, brush her teeth, pour and give her medicine, choose a stick, put three pieces on her bag.
class Scene_WakeUp : public LevelSceneFrame {
 public:
  Scene_WakeUp();
  static std::unique_ptr<eng::Scene> createScene();

 protected:
  void buildLevel() override;

 private:
  void buildStages();
  void buildTools();
  Stage::Take smallBottleTake(int i);
  void giveDose();
  void chooseStick(int i);
  void placePiece(int i);
  void teethClean();
  void teethFinish();
  void drop(std::size_t i);
  void filled();
  void doseDoneCallback();
  void stickChosenCallback();
  void onPiecePlaced(int i);

  Stage* hair = nullptr;
  Stage* teeth = nullptr;
  Stage* medicine = nullptr;
  Stage* dose = nullptr;
  Stage* stick = nullptr;
  Stage* bag = nullptr;
  int rubCount = 0;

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
  Combing combing;
  RubFade brushing;
};
