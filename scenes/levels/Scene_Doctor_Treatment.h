#pragma once

#include <memory>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// Level 2: the doctor's treatment and the dress-up choice.
class Scene_Doctor_Treatment : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  // Leaves for Home on the device back key, at most once a second.
  void onKeyReleased(eng::KeyCode key);

  bool backKeyLatch = false;
};
