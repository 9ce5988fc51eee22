/*
 * Starts the game: the constructor fills the screen registry, and the launch call then takes Home
 * from it unless the host passed its own scene maker.
 */
#include "app/shell/AppDelegate.h"

#include "app/defs/MusicState.h"
#include "app/defs/Screens.h"
#include "app/shell/SceneRegistry.h"
#include "engine/Engine.h"
#include "engine/services/AdPlugin.h"

AppDelegate::AppDelegate() {
  // Every launch starts with music on.
  setMusicState(1);
  registerAllScreens();
}

bool AppDelegate::applicationDidFinishLaunching(const SceneMaker& firstScene) {
  eng::Engine& e = eng::engine();
  e.ads().init();
  eng::Director& director = e.director();
  director.setDisplayStats(false);
  director.view().setDesignResolutionSize(640, 1096, eng::ResolutionPolicy::ExactFit);
  director.setAnimationInterval(1.0 / 60);
  // Passes the maker itself, not a built scene.
  director.runWithScene(firstScene ? firstScene : screen(ScreenId::Home));
  return true;
}
