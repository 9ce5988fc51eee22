#pragma once

// The five levels, by the index stored under "level": what the loading screen opens, what the
// registry builds, and the values the level frame takes from them.

#include <array>
#include <optional>

#include "defs/Screens.h"
#include "engine/core/Vec2.h"

// The item tray of a tray level: where it starts, rests and leaves to, and where its task buttons
// wait before the intro and go in the outro, both relative to each button's resting place.
struct TrayConfig {
  const char* image;
  eng::Vec2 start;
  eng::Vec2 rest;
  eng::Vec2 exit;
  eng::Vec2 buttonStart;
  eng::Vec2 buttonOutro;
  // The last intro step is followed by the same delay as the others.
  bool delayAfterLastStep = true;
  // The last outro step is followed by that delay before the tray leaves.
  bool delayBeforeExit = false;
};

enum class CoinHud { None, Visible, Hidden };

struct FinalEffect {
  eng::Vec2 pos;
  int z;
};

struct LevelConfig {
  int index;
  ScreenId screen;
  const char* className;
  CoinHud coinHud;
  eng::Vec2 coinCounterPos;
  bool cachesGameOverAd;  // sends "cacheSlot3" at creation
  eng::Vec2 doneButtonPos;
  // The first is handed to the level-complete moment; the other two burst with it.
  std::array<FinalEffect, 3> finalEffects;
  std::optional<TrayConfig> tray;
};

inline constexpr std::array<FinalEffect, 3> kCoinLevelFinals = {
    {{{150, 248}, 50}, {{150, 848}, 50}, {{490, 548}, 50}}};
inline constexpr std::array<FinalEffect, 3> kQuietLevelFinals = {
    {{{450, 548}, 5}, {{190, 898}, 50}, {{190, 198}, 50}}};

inline constexpr std::array<LevelConfig, 5> kLevels = {{
    {0,
     ScreenId::CollectThings,
     "Scene_Collect_Things",
     CoinHud::Visible,
     {320, 1028},
     true,
     {520, 1018},
     kCoinLevelFinals,
     TrayConfig{"sct_bar.png", {960, 548}, {320, 548}, {920, 548}, {0, -1096}, {0, -640}}},
    {1,
     ScreenId::WakeUp,
     "Scene_WakeUp",
     CoinHud::Hidden,
     {320, 68},
     true,
     {520, 78},
     kCoinLevelFinals,
     TrayConfig{"sw_bar.png", {820, 548}, {320, 548}, {920, 548}, {500, 0}, {500, 0}, false}},
    {2,
     ScreenId::DoctorTreatment,
     "Scene_Doctor_Treatment",
     CoinHud::Visible,
     {320, 68},
     true,
     {520, 78},
     kCoinLevelFinals,
     TrayConfig{"sdt_bar.png", {-180, 548}, {320, 548}, {-280, 548}, {-500, 0}, {-500, 0}, false, true}},
    {3,
     ScreenId::OpenHouse,
     "Scene_Open_House",
     CoinHud::None,
     {},
     false,
     {520, 78},
     kQuietLevelFinals,
     std::nullopt},
    {4,
     ScreenId::SleepingSection,
     "Scene_Sleeping_Section",
     CoinHud::None,
     {},
     false,
     {520, 78},
     kQuietLevelFinals,
     std::nullopt},
}};

// The level stored under `index`, or null for an index no level has.
constexpr const LevelConfig* levelAt(int index) {
  return index >= 0 && index < static_cast<int>(kLevels.size()) ? &kLevels[static_cast<std::size_t>(index)]
                                                                : nullptr;
}
