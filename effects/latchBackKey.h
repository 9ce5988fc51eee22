#pragma once

#include <functional>

namespace eng {
class Node;
}  // namespace eng

// The device back key, taken at most once a second: when `latch` is clear it is set, `effects` run,
// and 1.0 s later on `owner`'s clock the latch clears and `onCleared` runs. The clearing call-back is
// started after `effects`, so effects that stop the owner's actions do not cancel it. When `effects`
// ask for a change of screen, a change the owner's own timer asked for in the frame just run is dropped.
// Returns whether the key was taken.
constexpr double kBackKeyLatchTime = 1.0;
bool latchBackKey(eng::Node& owner, bool& latch, const std::function<void()>& effects,
                  std::function<void()> onCleared = {});
