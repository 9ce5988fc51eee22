#include "scenes/levels/Scene_Sleeping_Section.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "scenes/levels/kit/ElementTable.h"

namespace {
const LevelConfig& kLevel = kLevels[4];
const char* const kBackground = "sss_bg.jpg";
}  // namespace

Scene_Sleeping_Section::Scene_Sleeping_Section() : LevelSceneFrame(kLevel) {}

std::unique_ptr<eng::Scene> Scene_Sleeping_Section::createScene() {
  return createSceneWith<Scene_Sleeping_Section>(kLevel.className);
}

void Scene_Sleeping_Section::buildLevel() { buildElements(this, {{kBackground, kCanvasCentre, -1}}); }
