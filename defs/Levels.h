#pragma once

// The one table of levels. A row carries everything that is per level: its class, its card on the
// selection, its tune and first spoken line, whether its dress-up sells, and the values the level
// frame takes from it. A level's stored index under "level" is its row's place. The selection, the
// loading screen, the registry, the level frame, the demo, the monkey and the asset pack all read
// it; the asset generator reads the quoted fields of the rows (assets/gen/levels.py), so each of
// `className`, `card`, `tune` and `line` keeps its strings on its own line.

#include <array>
#include <optional>
#include <string_view>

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

// The level's button on the selection: its picture and where it pops out to.
struct LevelCard {
  const char* picture;
  eng::Vec2 place;
};

// A line the game speaks: its sound file and the words the voice says.
struct SpokenLine {
  const char* file;
  const char* words;
};

struct LevelConfig {
  // The class of its screen, which is also the screen's name (the registry finds it by this).
  const char* className;
  LevelCard card;
  const char* tune;
  // Said as the level has faded in.
  SpokenLine line;
  // Its dress-up sells items, so a child short of coins meets the coin store here.
  bool sells = false;
  CoinHud coinHud = CoinHud::None;
  eng::Vec2 coinCounterPos = {};
  bool cachesGameOverAd = false;  // sends "cacheSlot3" at creation
  eng::Vec2 doneButtonPos = {520, 78};
  // The first is handed to the level-complete moment; the other two burst with it.
  std::array<FinalEffect, 3> finalEffects = {};
  std::optional<TrayConfig> tray = std::nullopt;

  // Its place in the table: the index stored under "level".
  constexpr int index() const;
  constexpr ScreenId screen() const { return levelScreenId(index()); }
};

inline constexpr std::array<FinalEffect, 3> kCoinLevelFinals = {
    {{{150, 248}, 50}, {{150, 848}, 50}, {{490, 548}, 50}}};
inline constexpr std::array<FinalEffect, 3> kQuietLevelFinals = {
    {{{450, 548}, 5}, {{190, 898}, 50}, {{190, 198}, 50}}};

inline constexpr std::array kLevels = {
    LevelConfig{
        .className = "Scene_Collect_Things",
        .card = {"ss_btn_1.png", {120, 968}},
        .tune = "m_bg.mp3",
        .line = {"m_say_level_1.mp3", "My magic shelf! Tap the first thing on the tray."},
        .coinHud = CoinHud::Visible,
        .coinCounterPos = {320, 1028},
        .cachesGameOverAd = true,
        .doneButtonPos = {520, 1018},
        .finalEffects = kCoinLevelFinals,
        .tray = TrayConfig{"sct_bar.png", {960, 548}, {320, 548}, {920, 548}, {0, -1096}, {0, -640}},
    },
    LevelConfig{
        .className = "Scene_WakeUp",
        .card = {"ss_btn_2.png", {520, 968}},
        .tune = "m_bg.mp3",
        .line = {"m_say_level_2.mp3", "Good morning! Tap the first tool on the tray."},
        .coinHud = CoinHud::Hidden,
        .coinCounterPos = {320, 68},
        .cachesGameOverAd = true,
        .finalEffects = kCoinLevelFinals,
        .tray = TrayConfig{"sw_bar.png", {820, 548}, {320, 548}, {920, 548}, {500, 0}, {500, 0}, false},
    },
    LevelConfig{
        .className = "Scene_Doctor_Treatment",
        .card = {"ss_btn_3.png", {320, 768}},
        .tune = "m_bg.mp3",
        .line = {"m_say_level_3.mp3", "Let's make her feel better! Cut the ropes with the scissors."},
        .sells = true,
        .coinHud = CoinHud::Visible,
        .coinCounterPos = {320, 68},
        .cachesGameOverAd = true,
        .finalEffects = kCoinLevelFinals,
        .tray =
            TrayConfig{
                "sdt_bar.png", {-180, 548}, {320, 548}, {-280, 548}, {-500, 0}, {-500, 0}, false, true},
    },
    LevelConfig{
        .className = "Scene_Open_House",
        .card = {"ss_btn_4.png", {120, 548}},
        .tune = "m_bg.mp3",
        .line = {"m_say_level_4.mp3", "Let's tidy the house! Wipe the dirt away with the cloth."},
        .finalEffects = kQuietLevelFinals,
    },
    LevelConfig{
        .className = "Scene_Sleeping_Section",
        .card = {"ss_btn_5.png", {520, 548}},
        .tune = "m_night.mp3",
        .line = {"m_say_level_5.mp3", "Time for bed! Let's get her ready to sleep."},
        .finalEffects = kQuietLevelFinals,
    },
};
inline constexpr int kLevelCount = static_cast<int>(kLevels.size());

constexpr int LevelConfig::index() const { return static_cast<int>(this - kLevels.data()); }

// The level stored under `index`, or null for an index no level has.
constexpr const LevelConfig* levelAt(int index) {
  return index >= 0 && index < kLevelCount ? &kLevels[static_cast<std::size_t>(index)] : nullptr;
}

// The index of the level whose screen has this class name, or -1.
constexpr int levelIndexNamed(std::string_view className) {
  for (int i = 0; i < kLevelCount; ++i)
    if (className == kLevels[static_cast<std::size_t>(i)].className) return i;
  return -1;
}

// The level whose screen has this class name, or null.
constexpr const LevelConfig* levelNamed(std::string_view className) {
  const int i = levelIndexNamed(className);
  return i < 0 ? nullptr : &kLevels[static_cast<std::size_t>(i)];
}

// A level's own row, found at compile time: a level without a row does not build.
consteval const LevelConfig& levelRow(std::string_view className) {
  const int i = levelIndexNamed(className);
  if (i < 0) throw "no row in kLevels for this level";
  return kLevels[static_cast<std::size_t>(i)];
}
