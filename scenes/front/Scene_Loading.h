#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The seven-second loading screen before a level.
class Scene_Loading : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;
};
