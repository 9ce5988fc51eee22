#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// Level 1: waking up and getting ready.
class Scene_WakeUp : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  // Leaves for Home on the device back key, at most once a second.
  void onKeyReleased(eng::KeyCode key);

  bool backKeyLatch = false;
};
