#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The daily bonus: seven day marks and a collect button.
class Scene_DailyBonus : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;
};
