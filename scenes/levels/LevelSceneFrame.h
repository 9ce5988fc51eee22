#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

// What every level screen shares: for now, leaving for Home on the device back key.
class LevelSceneFrame : public eng::Layer {
 public:
  bool init() override;

  // Leaves for Home on the device back key, at most once a second.
  void onKeyReleased(eng::KeyCode key);

  bool backKeyLatch = false;
};
