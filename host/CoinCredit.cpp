#include "host/CoinCredit.h"

#include <algorithm>
#include <limits>

std::int32_t creditCoins(eng::KeyValueStore& store, const std::string& key, std::int32_t amount) {
  std::int64_t sum = std::int64_t(store.getInteger(key, 0)) + amount;
  auto value = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  store.setInteger(key, value);
  return value;
}
