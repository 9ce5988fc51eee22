#pragma once

#include <functional>

#include "engine/input/Touch.h"

namespace eng {

// A single-touch listener bound to a node. A listener that claims `began` gets `moved` and `ended`;
// a swallowing one (the usual kind) also keeps the touch from every listener below it.
struct TouchListener {
  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  // The touch was taken away (its scene was covered or left) before it ended.
  std::function<void()> onCancelled = {};
  bool swallow = true;
};

}  // namespace eng
