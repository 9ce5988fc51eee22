#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"

// Level 1: waking up and getting ready.
class Scene_WakeUp : public LevelSceneFrame {
 public:
  Scene_WakeUp();
  static std::unique_ptr<eng::Scene> createScene();

 protected:
  void buildLevel() override;
};
