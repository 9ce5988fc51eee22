#pragma once

#include <array>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"
#include "scenes/levels/kit/Combing.h"
#include "scenes/levels/kit/OpacityRub.h"
#include "scenes/levels/kit/RubCounter.h"
#include "scenes/levels/kit/RubSpots.h"

// Level 2: the fairy is treated in a fixed order (scissors cut two ropes, soap froths two dirt
// spots, a tissue wipes them, a close-up opens and the comb tidies her hair), then dressed in a
// dress and a pair of wings from the two item columns of the dress-up, the paid ones bought once
// with coins.
class Scene_Doctor_Treatment : public LevelSceneFrame {
 public:
  Scene_Doctor_Treatment();
  static std::unique_ptr<eng::Scene> createScene();

 protected:
  void buildLevel() override;
  void trayIn() override;
  void MenuCloseCallback(eng::Node* sender) override;

 private:
  void buildStages();
  void buildTools();
  void sellDresses();
  void takeTool(int tool, eng::Sprite* sprite);
  void cutRopes();
  void scissorsFinished();
  void soapSpot(std::size_t i);
  void tissueSpot(std::size_t i);
  void rubbedSpot(std::size_t i);

  Stage* cut = nullptr;
  Stage* froth = nullptr;
  Stage* wipe = nullptr;
  Stage* hair = nullptr;
  std::array<int, 2> frothOpacity{};
  std::array<int, 2> dirtOpacity{255, 255};
  int rubCount = 0;
  // The spot rubbed last; the sparkle waits on the one rubbed before.
  int lastSpot = 0;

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
  std::array<eng::Sprite*, 2> frothSpots{};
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
  std::array<std::array<eng::Sprite*, DressUp::kSlots>, 2> itemButtons{};
  std::array<std::array<eng::Sprite*, DressUp::kPaidSlots>, 2> priceTags{};
  eng::Rect ropeBox;
  RubSpots spots;

  RubCounter rubbing{&rubCount, {}};
  std::array<OpacityRub, 2> frothRub, dirtRub;
  Combing combing;
};
