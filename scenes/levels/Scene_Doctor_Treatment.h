#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"

// Level 2: the doctor's treatment and the dress-up choice.
class Scene_Doctor_Treatment : public LevelSceneFrame {
 public:
  Scene_Doctor_Treatment();
  static std::unique_ptr<eng::Scene> createScene();

 protected:
  void buildLevel() override;
};
