/*
 * Times ads by the game clock: a slot cached at 5 is ready at 6, and a successful show() erases
 * it, so it must be cached again.
 */
#include "engine/backends/null/SimulatedAds.h"

namespace eng {

void SimulatedAds::cache(const std::string& slot) {
  if (!ready_.count(slot)) ready_[slot] = now_ + 1.0;
}

bool SimulatedAds::isAvailable(const std::string& slot) {
  auto it = ready_.find(slot);
  return it != ready_.end() && now_ >= it->second;
}

void SimulatedAds::show(const std::string& slot) {
  if (isAvailable(slot)) ready_.erase(slot);
}

}  // namespace eng
