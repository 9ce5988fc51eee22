#pragma once

#include "engine/core/Vec2.h"
#include "scenes/levels/kit/HitArea.h"

// Counts rubbing moves: a sound when the count is a multiple of `soundEvery`, then the count grows
// by `step`. Tools that share one count (comb and brush, soap, tissue and comb) share its int.
class RubCounter {
 public:
  struct Settings {
    int step = 2;
    int soundEvery = 20;
    const char* sound = "m_towel.mp3";
  };
  RubCounter() = default;
  RubCounter(int* count, Settings settings) : count_(count), settings_(settings) {}

  // One qualifying move.
  void count();
  // A move counts only inside the box; true when it did.
  bool rub(eng::Vec2 p, const HitArea& box);
  int value() const { return *count_; }

 private:
  int* count_ = nullptr;
  Settings settings_;
};
