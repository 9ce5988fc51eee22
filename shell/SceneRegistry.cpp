/*
 * Builds one table of screens, each with its id, class name and creating function, and answers
 * from it. Registration hands each id and factory to the screen factory, while creation and
 * listing by name walk the same table, so a screen added there is reachable in all three ways.
 */
#include "shell/SceneRegistry.h"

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
#include "scenes/levels/LevelFactories.h"
#include "scenes/minigames/Scene_Collect_Coin.h"
#include "scenes/minigames/Scene_ToothPaste.h"

namespace {

// The name is borrowed, not copied, so it must outlive the table, which lasts until the program
// ends.
struct Entry {
  ScreenId id;
  const char* name;
  ScreenFactory factory;
};

// The front screens, then the levels in the order of their rows, then what is pushed over a level and
// the grown-ups' screens.
std::vector<Entry> makeScreens() {
  std::vector<Entry> out = {
      {ScreenId::Home, "Scene_Home", &Scene_Home::createScene},
      {ScreenId::DailyBonus, "Scene_DailyBonus", &Scene_DailyBonus::createScene},
      {ScreenId::Age, "Scene_Age", &Scene_Age::createScene},
      {ScreenId::Selection, "Scene_Selection", &Scene_Selection::createScene},
      {ScreenId::Loading, "Scene_Loading", &Scene_Loading::createScene},
  };
  // The class name is both the entry's name and the key by which levelFactory finds the level's
  // factory.
  for (const LevelConfig& l : kLevels) out.push_back({l.screen(), l.className, levelFactory(l.className)});
  out.push_back({ScreenId::ToothPaste, "Scene_ToothPaste", &Scene_ToothPaste::createScene});
  out.push_back({ScreenId::CollectCoin, "Scene_Collect_Coin", &Scene_Collect_Coin::createScene});
  out.push_back({ScreenId::RewardVideo, "Reward_Video", &Reward_Video::createScene});
  out.push_back({ScreenId::Parents, "Scene_Parents", &Scene_Parents::createScene});
  out.push_back({ScreenId::Goodnight, "Scene_Goodnight", &Scene_Goodnight::createScene});
  return out;
}

// Built on the first call and shared from then on.
const std::vector<Entry>& screens() {
  static const std::vector<Entry> table = makeScreens();
  return table;
}

}  // namespace

void registerAllScreens() {
  for (const Entry& e : screens()) registerScreen(e.id, e.factory);
}

std::unique_ptr<eng::Scene> createSceneByName(const std::string& name) {
  registerAllScreens();
  // The match is exact and case-sensitive; an unknown name and an entry with no factory both give
  // null.
  for (const Entry& e : screens())
    if (name == e.name) return e.factory ? e.factory() : nullptr;
  return nullptr;
}

std::vector<std::string> sceneNames() {
  std::vector<std::string> out;
  for (const Entry& e : screens()) out.emplace_back(e.name);
  return out;
}
