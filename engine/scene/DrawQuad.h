#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/services/Renderer.h"

namespace eng {

// The four canvas corners of a rectangle in node space.
inline Quad quadOf(const AffineTransform& world, const Rect& r) {
  return {world.apply({r.minX(), r.minY()}), world.apply({r.maxX(), r.minY()}),
          world.apply({r.minX(), r.maxY()}), world.apply({r.maxX(), r.maxY()})};
}

}  // namespace eng
