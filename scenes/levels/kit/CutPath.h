#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vec2.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// A tool that cuts pieces free in turn: for each piece it moves to the piece's cut point, snips,
// waits while the snipping goes on and lets the piece fall; then it flies home and the finish runs.
// The snipping of one cut runs alongside the path and may outlast it; the finish decides what stops.
class CutPath {
 public:
  // One cut: `times` open-and-close strokes with the sound on each opening, and a slide by `stroke`
  // that ends with one more opening.
  struct Snip {
    const char* sound;
    const char* open;
    const char* closed;
    int times;
    double half;  // seconds open, then closed, per stroke
    eng::Vec2 stroke;
    double strokeTime;
  };
  struct Fall {
    eng::Vec2 by;
    double seconds;
    double spin;  // degrees turned while falling
  };
  struct Settings {
    eng::Sprite* tool = nullptr;
    std::vector<eng::Vec2> cutPoints;
    std::vector<eng::Node*> pieces;
    double moveTime = 1;
    // From the cut to the piece's fall.
    double cutTime = 1;
    eng::Vec2 home;
    Snip snip;
    Fall fall;
    std::function<void()> onFinish;
  };

  static void run(const Settings& settings);
  static void snip(eng::Sprite* tool, const Snip& snip);
};
