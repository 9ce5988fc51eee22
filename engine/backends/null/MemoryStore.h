/*
 * Declares an integer store held in a map that can be inspected whole.
 */
#pragma once

#include <map>
#include <string>

#include "engine/services/KeyValueStore.h"

namespace eng {

// Keeps values in memory for one process.
class MemoryStore : public KeyValueStore {
 public:
  std::int32_t getInteger(const std::string& key, std::int32_t def) override;
  void setInteger(const std::string& key, std::int32_t value) override;
  // The reference follows later writes and must not outlive the store.
  const std::map<std::string, std::int32_t>& values() const { return values_; }

 private:
  std::map<std::string, std::int32_t> values_;
};

}  // namespace eng
