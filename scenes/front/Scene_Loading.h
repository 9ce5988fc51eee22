#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class ProgressTimer;
}  // namespace eng

// The seven-second loading screen before a level: the bar fills in ten steps, an interstitial is
// asked for on the way, and the level stored under "level" opens at the end.
class Scene_Loading : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

 private:
  void step();
  void openLevel();

  int loadPercent_ = 0;
  eng::ProgressTimer* bar_ = nullptr;
};
