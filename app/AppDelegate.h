#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Scene.h"

// The game's start-up, called by the host once its drawing surface exists.
class AppDelegate {
 public:
  AppDelegate();
  using SceneMaker = std::function<std::unique_ptr<eng::Scene>()>;
  // Initialises the ad plug-in, sets up the canvas and frame interval and runs the Home screen
  // (hosts that test or demonstrate one screen may name another first scene).
  bool applicationDidFinishLaunching(const SceneMaker& firstScene = {});
};
