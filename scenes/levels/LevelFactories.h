#pragma once

// The level screens this build has: one per Scene_*.cpp in scenes/levels, found by the build
// (scenes/levels/CMakeLists.txt), for the registry to pair with the rows of defs/Levels.h.

#include <span>
#include <string_view>

#include "defs/Screens.h"

struct LevelFactory {
  const char* className;
  ScreenFactory make;
};

std::span<const LevelFactory> levelFactories();
// The factory of the level screen of this class, or null.
ScreenFactory levelFactory(std::string_view className);
