/*
 * Keeps integers in a map; reading an unknown key returns the caller's default without adding an
 * entry.
 */
#include "engine/backends/null/MemoryStore.h"

namespace eng {

std::int32_t MemoryStore::getInteger(const std::string& key, std::int32_t def) {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

void MemoryStore::setInteger(const std::string& key, std::int32_t value) { values_[key] = value; }

}  // namespace eng
