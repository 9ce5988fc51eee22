#pragma once

#include "engine/core/Vec2.h"

namespace eng {

// One finger on the canvas, in canvas points.
struct Touch {
  Vec2 location;
  Vec2 startLocation;
  Vec2 getLocation() const { return location; }
};

enum class KeyCode { Back, Other };

}  // namespace eng
