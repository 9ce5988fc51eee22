#include "engine/services/KeyValueStore.h"

namespace eng {

std::int32_t KeyValueStore::moveInto(const std::string& from, const std::string& to) {
  std::int32_t pending = getInteger(from, 0);
  std::int32_t total = getInteger(to, 0);
  if (pending == 0) return total;
  total = static_cast<std::int32_t>(static_cast<std::uint32_t>(total) + static_cast<std::uint32_t>(pending));
  setInteger(to, total);
  setInteger(from, 0);
  return total;
}

}  // namespace eng
