#pragma once

// How screens reach each other without knowing each other's classes: by id, through a table of
// factories that the shell fills at start-up.

#include <array>
#include <memory>

#include "engine/director/SceneMaker.h"

enum class ScreenId {
  Home,
  DailyBonus,
  Age,
  Selection,
  Loading,
  CollectThings,
  WakeUp,
  DoctorTreatment,
  OpenHouse,
  SleepingSection,
  ToothPaste,
  CollectCoin,
  RewardVideo,
  Parents,
  Goodnight,
};
inline constexpr int kScreenCount = static_cast<int>(ScreenId::Goodnight) + 1;

// The level screens are listed, with their values, in defs/Levels.h.

using ScreenFactory = std::unique_ptr<eng::Scene> (*)();
void registerScreen(ScreenId id, ScreenFactory factory);

// A maker to hand to the director, which calls it only when it takes the change; a screen no one
// registered makes no scene.
eng::SceneMaker screen(ScreenId id);
// Builds the screen now (hosts and tests).
std::unique_ptr<eng::Scene> createScreen(ScreenId id);
