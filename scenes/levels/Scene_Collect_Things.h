#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "scenes/levels/LevelSceneFrame.h"

// Level 0: collect four things from the item tray.
class Scene_Collect_Things : public LevelSceneFrame {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;
};
