#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// Level 4: going to sleep.
class Scene_Sleeping_Section : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;
};
