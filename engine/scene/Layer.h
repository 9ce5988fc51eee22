#pragma once

#include "engine/scene/Node.h"

namespace eng {

// A canvas-sized container at (0, 0); every screen of the game is one.
class Layer : public Node {
 public:
  Layer();
  // The engine's layer set-up; screens extend it and return false on failure.
  virtual bool init() { return true; }
  const char* kind() const override { return "Layer"; }
};

}  // namespace eng
