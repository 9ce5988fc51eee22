#include "engine/recording/RecordingStore.h"

#include <vector>

#include "engine/core/EventLog.h"

namespace eng {

std::int32_t RecordingStore::getInteger(const std::string& key, std::int32_t def) {
  return inner_.getInteger(key, def);
}

void RecordingStore::setInteger(const std::string& key, std::int32_t value) {
  commit({{Write::Kind::Set, key, value}});
}

KeyValueStore::Stored RecordingStore::commitWrites(const Transaction& writes, const Outcome& outcome) {
  // The backend may call these after this object is gone; the log lives as long as the engine.
  EventLog* log = &log_;
  Outcome recorded;
  // What a transaction stores, write by write in its order; an expected value is read, not stored.
  std::vector<bool> stores;
  for (const Write& write : writes) stores.push_back(write.kind != Write::Kind::Expect);
  recorded.committed = [log, stores, committed = outcome.committed](const Stored& stored) {
    for (std::size_t i = 0; i < stored.size(); ++i)
      if (i >= stores.size() || stores[i])
        log->emit("store", {{"key", stored[i].first}, {"value", static_cast<double>(stored[i].second)}});
    if (committed) committed(stored);
  };
  std::string keys;
  for (const Write& write : writes)
    if (write.kind != Write::Kind::Expect) keys += (keys.empty() ? "\"" : ", \"") + write.key + "\"";
  recorded.lost = [log, keys, lost = outcome.lost](const std::string& reason) {
    log->emit("error", {{"message", "could not store " + keys + ": " + reason}});
    if (lost) lost(reason);
  };
  return inner_.commit(writes, std::move(recorded));
}

std::int32_t RecordingStore::moveInto(const std::string& from, const std::string& to) {
  std::int32_t before = inner_.getInteger(to, 0);
  std::int32_t after = inner_.moveInto(from, to);
  // An unchanged target logs nothing; going from 3 to 8 logs the target as 8, then what is left
  // under the source.
  if (after != before) {
    log_.emit("store", {{"key", to}, {"value", static_cast<double>(after)}});
    // What did not fit in 32 bits stays pending.
    log_.emit("store", {{"key", from}, {"value", static_cast<double>(inner_.getInteger(from, 0))}});
  }
  return after;
}

}  // namespace eng
