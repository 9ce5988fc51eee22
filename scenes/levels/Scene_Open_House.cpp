#include "scenes/levels/Scene_Open_House.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "scenes/levels/kit/ElementTable.h"

namespace {
const LevelConfig& kLevel = kLevels[3];
const char* const kBackground = "soh_bg.jpg";
}  // namespace

Scene_Open_House::Scene_Open_House() : LevelSceneFrame(kLevel) {}

std::unique_ptr<eng::Scene> Scene_Open_House::createScene() {
  return createSceneWith<Scene_Open_House>(kLevel.className);
}

void Scene_Open_House::buildLevel() { buildElements(this, {{kBackground, kCanvasCentre, -1}}); }
