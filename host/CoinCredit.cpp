/*
 * Credits an amount through the SQLite store's own add when the store is one, else by a read and a
 * capped write.
 */
#include "host/CoinCredit.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "host/store/SqliteStore.h"
#include "host/store/StoreError.h"

std::int32_t creditCoins(eng::KeyValueStore& store, const std::string& key, std::int32_t amount) {
  if (auto* file = dynamic_cast<fairyday::SqliteStore*>(&store)) {
    try {
      return file->add(key, amount);
    } catch (const fairyday::StoreError& e) {
      // A failed credit is reported, not thrown on; the caller gets the value read back.
      std::fprintf(stderr, "fairyday: could not credit %d under %s: %s\n", amount, key.c_str(), e.what());
      return store.getInteger(key, 0);
    }
  }
  // The 64-bit sum lets 2147483647 + 1 be capped instead of overflowing.
  std::int64_t sum = std::int64_t(store.getInteger(key, 0)) + amount;
  auto value =
      static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  store.setInteger(key, value);
  return value;
}
