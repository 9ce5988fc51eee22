#pragma once

#include <functional>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace eng {
class Node;
}  // namespace eng

// Where a touch counts: a node's box taken afresh at each test (moving things), or a box taken once
// and kept (fixed things; the box moves only when the level takes it again).
class HitArea {
 public:
  HitArea() = default;
  static HitArea fresh(const eng::Node* node);
  static HitArea kept(const eng::Rect* box);
  static HitArea anywhere();

  bool contains(eng::Vec2 p) const { return test_ && test_(p); }

 private:
  explicit HitArea(std::function<bool(eng::Vec2)> test) : test_(std::move(test)) {}
  std::function<bool(eng::Vec2)> test_;
};
