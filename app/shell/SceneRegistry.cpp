/*
 * Ties each ScreenId to its class name and factory in one constant table. registerAllScreens()
 * hands the id and factory of each row to registerScreen(), while the two name functions serve
 * callers that pick a screen by string. The concrete scene headers are needed only for the table,
 * so code that asks for a screen by id need not include them.
 */
#include "app/shell/SceneRegistry.h"

#include <array>

#include "app/defs/Screens.h"
#include "platform/Reward_Video.h"
#include "scenes/front/Scene_Age.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "scenes/front/Scene_Home.h"
#include "scenes/front/Scene_Loading.h"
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

// The size is kScreenCount, so a surplus row fails to compile. A missing row still compiles but
// leaves a zeroed entry, whose null name must not reach the string comparison below.
constexpr std::array<Entry, kScreenCount> kScreens = {{
    {ScreenId::Home, "Scene_Home", &Scene_Home::createScene},
    {ScreenId::DailyBonus, "Scene_DailyBonus", &Scene_DailyBonus::createScene},
    {ScreenId::Age, "Scene_Age", &Scene_Age::createScene},
    {ScreenId::Selection, "Scene_Selection", &Scene_Selection::createScene},
    {ScreenId::Loading, "Scene_Loading", &Scene_Loading::createScene},
    {ScreenId::CollectThings, "Scene_Collect_Things", &Scene_Collect_Things::createScene},
    {ScreenId::WakeUp, "Scene_WakeUp", &Scene_WakeUp::createScene},
    {ScreenId::DoctorTreatment, "Scene_Doctor_Treatment", &Scene_Doctor_Treatment::createScene},
    {ScreenId::OpenHouse, "Scene_Open_House", &Scene_Open_House::createScene},
    {ScreenId::SleepingSection, "Scene_Sleeping_Section", &Scene_Sleeping_Section::createScene},
    {ScreenId::ToothPaste, "Scene_ToothPaste", &Scene_ToothPaste::createScene},
    {ScreenId::CollectCoin, "Scene_Collect_Coin", &Scene_Collect_Coin::createScene},
    {ScreenId::RewardVideo, "Reward_Video", &Reward_Video::createScene},
}};

}  // namespace

void registerAllScreens() {
  for (const Entry& e : kScreens) registerScreen(e.id, e.factory);
}

std::unique_ptr<eng::Scene> createSceneByName(const std::string& name) {
  // Lets a scene made here find other screens by id even if no AppDelegate was constructed. It
  // runs on every call, so registering the same id again has to be harmless.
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
