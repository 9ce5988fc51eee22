#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class ProgressTimer;
class Sprite;
}  // namespace eng

// The seven-second loading screen before a level: the bar fills in ten steps, an interstitial is
// asked for on the way, and the level stored under "level" opens at the end.
class Scene_Loading : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  int loadPercent = 0;

  eng::Sprite* caption = nullptr;
  eng::ProgressTimer* bar = nullptr;

 private:
  void step();
  void openLevel();
};
