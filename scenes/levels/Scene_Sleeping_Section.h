#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// Level 4: going to sleep.
class Scene_Sleeping_Section : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  // Leaves for Home on the device back key, at most once a second.
  void onKeyReleased(eng::KeyCode key);

  bool backKeyLatch = false;
};
