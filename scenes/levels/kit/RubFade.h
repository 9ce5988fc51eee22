#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vec2.h"

namespace eng {
class Node;
}  // namespace eng

class RubCounter;

// Rubbing that fades: each move inside the area counts on the rub counter and moves every fade's
// opacity one step towards its limit (dirt fading out, tidy hair fading in); once every fade has
// reached its limit they jump to their final values and the faded call-back runs, once.
class RubFade {
 public:
  struct Fade {
    std::vector<eng::Node*> nodes;
    int from = 255;
    // Added at each counted move; the fade is through at or past `limit`, then shows `snap`.
    int step = -2;
    int limit = 29;
    int snap = 0;
  };
  struct Settings {
    // A move counts while the touch point is inside this node's box.
    const eng::Node* area = nullptr;
    RubCounter* counter = nullptr;
    std::vector<Fade> fades;
    // Before each counted move (the sparkle moved to where it waits).
    std::function<void()> onRub = {};
    std::function<void()> onFaded = {};
  };

  RubFade() = default;
  explicit RubFade(Settings settings);

  // One move of the tool at canvas point p.
  void rub(eng::Vec2 p);
  bool faded() const { return faded_; }

 private:
  Settings settings_;
  std::vector<int> values_;
  bool faded_ = false;
};
