#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// Level 2: the doctor's treatment and the dress-up choice.
class Scene_Doctor_Treatment : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;
};
