#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"

// Level 3: tidying and opening the house.
class Scene_Open_House : public LevelSceneFrame {
 public:
  Scene_Open_House();
  static std::unique_ptr<eng::Scene> createScene();

 protected:
  void buildLevel() override;
};
