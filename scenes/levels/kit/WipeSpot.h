#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "scenes/levels/kit/OpacityRub.h"

namespace eng {
class Node;
}  // namespace eng

// A spot that rubbing wipes away: each rub fades it by a step; once it is faint enough it clears,
// is marked clean and jumps out of reach, so later rubs over its old place find nothing. Its box is
// taken at the start of a touch and again when it jumps. Opacity and clean flag are the level's own.
class WipeSpot {
 public:
  struct Settings {
    int step = 5;
    // At or below this the spot is wiped.
    int faintest = 29;
    eng::Vec2 away;
  };

  WipeSpot() = default;
  WipeSpot(eng::Node* spot, int* opacity, bool* clean, Settings settings);

  void takeBox();
  bool holds(eng::Vec2 p) const { return box_.contains(p); }
  // One rub; true when this rub wiped it.
  bool rub();
  bool isClean() const { return clean_ && *clean_; }

 private:
  eng::Node* spot_ = nullptr;
  bool* clean_ = nullptr;
  Settings settings_;
  OpacityRub fade_;
  eng::Rect box_;
};
