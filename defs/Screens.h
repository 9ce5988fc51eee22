#pragma once

// How screens reach each other without knowing each other's classes: by id, through a table of
// factories that the shell fills at start-up.

#include <memory>

#include "engine/director/SceneMaker.h"

enum class ScreenId {
  Home,
  DailyBonus,
  Age,
  Selection,
  Loading,
  ToothPaste,
  CollectCoin,
  RewardVideo,
  Parents,
  Goodnight,
  // The levels follow, one id each, in the order of their rows in defs/Levels.h.
  FirstLevel,
};

// The screen of the level stored under `index`.
constexpr ScreenId levelScreenId(int index) {
  return static_cast<ScreenId>(static_cast<int>(ScreenId::FirstLevel) + index);
}

using ScreenFactory = std::unique_ptr<eng::Scene> (*)();
void registerScreen(ScreenId id, ScreenFactory factory);

// A maker to hand to the director, which calls it only when it takes the change; a screen no one
// registered makes no scene.
eng::SceneMaker screen(ScreenId id);
// Builds the screen now (hosts and tests).
std::unique_ptr<eng::Scene> createScreen(ScreenId id);
