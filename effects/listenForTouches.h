#pragma once

#include <cstdint>
#include <functional>

#include "engine/input/Touch.h"

namespace eng {
class Node;
}  // namespace eng

// The one way a screen listens for touches on `owner`: `began` says whether it claims the touch; a
// claimed touch reaches no listener below and is followed by `moved` and `ended` where given.
// Returns the listener's id.
std::uint64_t listenForTouches(eng::Node& owner, std::function<bool(const eng::Touch&)> began,
                               std::function<void(const eng::Touch&)> moved = {},
                               std::function<void(const eng::Touch&)> ended = {});
