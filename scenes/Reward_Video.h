#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The blank hand-over screen pushed for a rewarded video; it returns to the level by itself (to Home
// when nothing is beneath it).
class Reward_Video : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;
};
