#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

// One line of an input script: at `at` game seconds, do `kind`. Points are canvas points.
struct ScriptCommand {
  enum class Kind { Tap, Down, Move, Up, Drag, Back, Shot, Tree, Quit, Store };

  double at = 0;
  Kind kind = Kind::Tap;
  std::vector<eng::Vec2> points;  // one for tap, down, move and up; the polyline of a drag
  double duration = 0;            // drag: seconds from the first point to the last
  int moves = 0;                  // drag: touch moves along the way
  std::string path;               // shot: the PNG file to write; store: the key
  std::int32_t value = 0;         // store: the value
  int line = 0;                   // where it came from
};
