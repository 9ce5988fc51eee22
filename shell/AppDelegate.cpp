/*
 * Starts the game in two steps: construction switches music on and registers the screens, then the
 * launch call readies ads, volumes and view before running the first scene.
 */
#include "shell/AppDelegate.h"

#include "defs/GrownUpsSettings.h"
#include "defs/MusicState.h"
#include "defs/Screens.h"
#include "engine/Engine.h"
#include "engine/services/AdPlugin.h"
#include "shell/SceneRegistry.h"

AppDelegate::AppDelegate() {
  // Every launch starts with music on.
  setMusicState(1);
  registerAllScreens();
}

bool AppDelegate::applicationDidFinishLaunching(const SceneMaker& firstScene) {
  eng::Engine& e = eng::engine();
  e.ads().init();
  applyStoredVolumes();
  eng::Director& director = e.director();
  director.setDisplayStats(false);
  // ExactFit stretches the canvas to the whole view, so proportions can differ between devices.
  director.view().setDesignResolutionSize(640, 1096, eng::ResolutionPolicy::ExactFit);
  director.setAnimationInterval(1.0 / 60);
  director.runWithScene(firstScene ? firstScene : screen(ScreenId::Home));
  return true;
}
