#pragma once

#include <functional>
#include <optional>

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
  // The centre of a node's box in canvas points.
  static eng::Vec2 canvasCentre(const eng::Node* node);

  bool contains(eng::Vec2 p) const { return test_ && test_(p); }
  // The middle of the area in canvas points, where a hint points; nothing for `anywhere`.
  std::optional<eng::Vec2> centre() const { return centre_ ? std::optional(centre_()) : std::nullopt; }

 private:
  HitArea(std::function<bool(eng::Vec2)> test, std::function<eng::Vec2()> centre)
      : test_(std::move(test)), centre_(std::move(centre)) {}
  std::function<bool(eng::Vec2)> test_;
  std::function<eng::Vec2()> centre_;
};
