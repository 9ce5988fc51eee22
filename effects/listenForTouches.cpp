/*
 * Packs the call-backs into one touch listener and registers it for `owner` with the installed
 * engine's input, so an engine must be installed before the call, or engine() throws.
 */
#include "effects/listenForTouches.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/director/EventDispatcher.h"

using namespace eng;

std::uint64_t listenForTouches(Node& owner, std::function<bool(const Touch&)> began,
                               std::function<void(const Touch&)> moved,
                               std::function<void(const Touch&)> ended) {
  TouchListener listener;
  listener.onBegan = std::move(began);
  listener.onMoved = std::move(moved);
  listener.onEnded = std::move(ended);
  return engine().input().addTouchListener(&owner, std::move(listener));
}
