#pragma once

#include <string>

#include "engine/core/Rect.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// Stateless motion, picture-swap and hit-rectangle helpers shared by the screens.
class Animations {
 public:
  // Shows another picture; the sprite keeps its place, scale, rotation, opacity and visibility.
  static void changetexture(eng::Sprite* sprite, const std::string& file);
  // The sprite's own rectangle as if centre-anchored and unscaled, shifted by (a, b) and grown by (c, d).
  static eng::Rect rectSize(eng::Sprite* sprite, int a, int b, int c, int d);
  // Pulses forever between 90 % and 110 % with a 2 s period.
  static void scaleUpDown2(eng::Node* node);
  // A nudge by (dx, dy) and back, each way taking `duration`.
  static void shake(eng::Node* node, double dx, double dy, double duration);
};
