#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"

// Level 4: going to sleep.
class Scene_Sleeping_Section : public LevelSceneFrame {
 public:
  Scene_Sleeping_Section();
  static std::unique_ptr<eng::Scene> createScene();

 protected:
  void buildLevel() override;
};
