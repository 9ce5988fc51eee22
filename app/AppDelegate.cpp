/*
 * Brings the game up on the shared engine: construction turns music on, then the launch call sets
 * up ads and the display before it runs the first scene.
 */
#include "app/AppDelegate.h"

#include "app/MusicState.h"
#include "engine/Engine.h"
#include "engine/backends/AdPlugin.h"
#include "scenes/front/Scene_Home.h"

AppDelegate::AppDelegate() {
  // Every launch starts with music on.
  setMusicState(1);
}

bool AppDelegate::applicationDidFinishLaunching(const SceneMaker& firstScene) {
  eng::Engine& e = eng::engine();
  e.ads().init();
  eng::Director& director = e.director();
  director.setDisplayStats(false);
  director.view().setDesignResolutionSize(640, 1096, eng::ResolutionPolicy::ExactFit);
  director.setAnimationInterval(1.0 / 60);
  // An empty SceneMaker tests false, so the default argument leads to Home.
  director.runWithScene(firstScene ? firstScene() : Scene_Home::createScene());
  return true;
}
