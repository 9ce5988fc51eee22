#pragma once

#include <span>

#include "engine/core/Vec2.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// The fairy girl as the screens draw her: her body, blinking eyes, the parts laid over them and, where
// she has them, flapping wings behind her. Every part sits at the canvas centre in her own coordinates.
struct Girl {
  struct Pictures {
    const char* body;
    const char* eyesOpen;
    const char* eyesClosed;
    std::span<const char* const> parts;  // over the eyes, in drawing order
    const char* wingsUp = nullptr;       // none: she has no wings
    const char* wingsDown = nullptr;
    int z = 0;  // hers on the parent, and her eyes' and parts' on her
    int wingsZ = 0;
  };

  // Adds her to `parent` at `position` and starts the blinking (and flapping).
  static Girl build(eng::Node& parent, const Pictures& pictures, eng::Vec2 position);

  eng::Sprite* body = nullptr;
  eng::Sprite* eyes = nullptr;
  eng::Sprite* wings = nullptr;
};
