#include "scenes/levels/Scene_WakeUp.h"

#include "app/defs/Layout.h"
#include "app/defs/SceneFactory.h"
#include "scenes/levels/kit/ElementTable.h"

namespace {
const LevelConfig& kLevel = kLevels[1];
const char* const kBackground = "sw_bg.jpg";
}  // namespace

Scene_WakeUp::Scene_WakeUp() : LevelSceneFrame(kLevel) {}

std::unique_ptr<eng::Scene> Scene_WakeUp::createScene() {
  return createSceneWith<Scene_WakeUp>(kLevel.className);
}

void Scene_WakeUp::buildLevel() { buildElements(this, {{kBackground, kLayoutPos[3], -1}}); }
