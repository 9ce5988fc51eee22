#include "scenes/levels/Scene_Doctor_Treatment.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "scenes/levels/kit/ElementTable.h"

namespace {
const LevelConfig& kLevel = kLevels[2];
const char* const kBackground = "sdt_bg.jpg";
}  // namespace

Scene_Doctor_Treatment::Scene_Doctor_Treatment() : LevelSceneFrame(kLevel) {}

std::unique_ptr<eng::Scene> Scene_Doctor_Treatment::createScene() {
  return createSceneWith<Scene_Doctor_Treatment>(kLevel.className);
}

void Scene_Doctor_Treatment::buildLevel() { buildElements(this, {{kBackground, kCanvasCentre, -1}}); }
