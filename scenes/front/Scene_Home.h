#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The first screen and the one every level returns to.
class Scene_Home : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;
};
