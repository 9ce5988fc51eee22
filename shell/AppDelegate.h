#pragma once

#include "engine/director/SceneMaker.h"

// The game's start-up, called by the host once its drawing surface exists.
class AppDelegate {
 public:
  AppDelegate();
  using SceneMaker = eng::SceneMaker;
  // Initialises the ad plug-in, sets up the canvas and frame interval and runs the Home screen
  // (hosts that test or demonstrate one screen may name another first scene).
  bool applicationDidFinishLaunching(const SceneMaker& firstScene = {});
};
