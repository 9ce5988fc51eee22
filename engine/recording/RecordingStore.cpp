#include "engine/recording/RecordingStore.h"

#include "engine/core/EventLog.h"

namespace eng {

std::int32_t RecordingStore::getInteger(const std::string& key, std::int32_t def) {
  return inner_.getInteger(key, def);
}

void RecordingStore::setInteger(const std::string& key, std::int32_t value) {
  log_.emit("store", {{"key", key}, {"value", static_cast<double>(value)}});
  inner_.setInteger(key, value);
}

std::int32_t RecordingStore::moveInto(const std::string& from, const std::string& to) {
  std::int32_t before = inner_.getInteger(to, 0);
  std::int32_t after = inner_.moveInto(from, to);
  if (after != before) {
    log_.emit("store", {{"key", to}, {"value", static_cast<double>(after)}});
    log_.emit("store", {{"key", from}, {"value", 0.0}});
  }
  return after;
}

}  // namespace eng
