#include "shell/SceneRegistry.h"

#include <array>

#include "defs/Levels.h"
#include "defs/Screens.h"
#include "scenes/Reward_Video.h"
#include "scenes/front/Scene_Age.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Goodnight.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Loading.h"
#include "scenes/front/Scene_Parents.h"
#include "scenes/front/Scene_Selection.h"
#include "scenes/levels/Scene_Collect_Things.h"
#include "scenes/levels/Scene_Doctor_Treatment.h"
#include "scenes/levels/Scene_Open_House.h"
#include "scenes/levels/Scene_Sleeping_Section.h"
#include "scenes/levels/Scene_WakeUp.h"
#include "scenes/minigames/Scene_Collect_Coin.h"
#include "scenes/minigames/Scene_ToothPaste.h"

namespace {

struct Entry {
  ScreenId id;
  const char* name;
  ScreenFactory factory;
};

constexpr std::array<Entry, kScreenCount> kScreens = {{
    {ScreenId::Home, "Scene_Home", &Scene_Home::createScene},
    {ScreenId::DailyBonus, "Scene_DailyBonus", &Scene_DailyBonus::createScene},
    {ScreenId::Age, "Scene_Age", &Scene_Age::createScene},
    {ScreenId::Selection, "Scene_Selection", &Scene_Selection::createScene},
    {ScreenId::Loading, "Scene_Loading", &Scene_Loading::createScene},
    // The levels in the order of their stored index.
    {kLevels[0].screen, kLevels[0].className, &Scene_Collect_Things::createScene},
    {kLevels[1].screen, kLevels[1].className, &Scene_WakeUp::createScene},
    {kLevels[2].screen, kLevels[2].className, &Scene_Doctor_Treatment::createScene},
    {kLevels[3].screen, kLevels[3].className, &Scene_Open_House::createScene},
    {kLevels[4].screen, kLevels[4].className, &Scene_Sleeping_Section::createScene},
    {ScreenId::ToothPaste, "Scene_ToothPaste", &Scene_ToothPaste::createScene},
    {ScreenId::CollectCoin, "Scene_Collect_Coin", &Scene_Collect_Coin::createScene},
    {ScreenId::RewardVideo, "Reward_Video", &Reward_Video::createScene},
    {ScreenId::Parents, "Scene_Parents", &Scene_Parents::createScene},
    {ScreenId::Goodnight, "Scene_Goodnight", &Scene_Goodnight::createScene},
}};

constexpr bool screensInIdOrder() {
  for (std::size_t i = 0; i < kScreens.size(); ++i)
    if (static_cast<std::size_t>(kScreens[i].id) != i) return false;
  return true;
}
static_assert(screensInIdOrder(), "one entry per screen, in the order of ScreenId");

}  // namespace

void registerAllScreens() {
  for (const Entry& e : kScreens) registerScreen(e.id, e.factory);
}

std::unique_ptr<eng::Scene> createSceneByName(const std::string& name) {
  registerAllScreens();
  for (const Entry& e : kScreens)
    if (name == e.name) return e.factory();
  return nullptr;
}

std::vector<std::string> sceneNames() {
  std::vector<std::string> out;
  for (const Entry& e : kScreens) out.emplace_back(e.name);
  return out;
}
