/*
 * Builds scenes from their class names. Both public functions read one table, so a name listed by
 * sceneNames() is one that createSceneByName() has a factory for, and a new screen needs just one
 * new row here. Names match exactly, including case, and they are listed in row order.
 */
#include "app/SceneRegistry.h"

#include <functional>
#include <utility>

#include "platform/Reward_Video.h"
#include "scenes/front/Scene_Age.h"
#include "scenes/minigames/Scene_Collect_Coin.h"
#include "scenes/levels/Scene_Collect_Things.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/levels/Scene_Doctor_Treatment.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Loading.h"
#include "scenes/levels/Scene_Open_House.h"
#include "scenes/front/Scene_Selection.h"
#include "scenes/levels/Scene_Sleeping_Section.h"
#include "scenes/minigames/Scene_ToothPaste.h"
#include "scenes/levels/Scene_WakeUp.h"

namespace {

using Factory = std::unique_ptr<eng::Scene> (*)();

// The table is a function-local static, built on the first call, so even code that runs during
// static initialisation finds it filled.
const std::vector<std::pair<std::string, Factory>>& factories() {
  static const std::vector<std::pair<std::string, Factory>> table = {
      {"Scene_Home", &Scene_Home::createScene},
      {"Scene_DailyBonus", &Scene_DailyBonus::createScene},
      {"Scene_Age", &Scene_Age::createScene},
      {"Scene_Selection", &Scene_Selection::createScene},
      {"Scene_Loading", &Scene_Loading::createScene},
      {"Scene_Collect_Things", &Scene_Collect_Things::createScene},
      {"Scene_WakeUp", &Scene_WakeUp::createScene},
      {"Scene_Doctor_Treatment", &Scene_Doctor_Treatment::createScene},
      {"Scene_Open_House", &Scene_Open_House::createScene},
      {"Scene_Sleeping_Section", &Scene_Sleeping_Section::createScene},
      {"Scene_ToothPaste", &Scene_ToothPaste::createScene},
      {"Scene_Collect_Coin", &Scene_Collect_Coin::createScene},
      {"Reward_Video", &Reward_Video::createScene},
  };
  return table;
}

}  // namespace

// A linear search that runs a factory only on a match. The caller owns the scene, and an unknown
// name gives null.
std::unique_ptr<eng::Scene> createSceneByName(const std::string& name) {
  for (const auto& [n, f] : factories())
    if (n == name) return f();
  return nullptr;
}

std::vector<std::string> sceneNames() {
  std::vector<std::string> out;
  for (const auto& entry : factories()) out.push_back(entry.first);
  return out;
}
