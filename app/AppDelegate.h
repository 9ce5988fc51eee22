#pragma once

// The game's start-up, called by the host once its drawing surface exists.
class AppDelegate {
 public:
  AppDelegate();
  // Initialises the ad plug-in, sets up the canvas and frame interval and runs the Home screen.
  bool applicationDidFinishLaunching();
};
