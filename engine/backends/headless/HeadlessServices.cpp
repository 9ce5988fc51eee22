/*
 * Gives the device-free services their behaviour: a store in a map, ads timed by the game clock
 * and text sized by its length. For ads, cache() writes a ready time that isAvailable() compares
 * with now_, which update() sets.
 */
#include "engine/backends/headless/HeadlessServices.h"

namespace eng {

std::int32_t MemoryStore::getInteger(const std::string& key, std::int32_t def) {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

void MemoryStore::setInteger(const std::string& key, std::int32_t value) { values_[key] = value; }

void SimulatedAds::cache(const std::string& slot) {
  // Caching again keeps the first time, so repeated calls do not postpone the ad.
  if (!ready_.count(slot)) ready_[slot] = now_ + 1.0;
}

bool SimulatedAds::isAvailable(const std::string& slot) {
  auto it = ready_.find(slot);
  return it != ready_.end() && now_ >= it->second;
}

void SimulatedAds::show(const std::string& slot) {
  if (isAvailable(slot)) ready_.erase(slot);
}

Size NullRenderer::measureText(const TextStyle& style, const std::string& text) {
  return {0.6 * style.size * static_cast<double>(text.size()), style.size * 1.2};
}

}  // namespace eng
