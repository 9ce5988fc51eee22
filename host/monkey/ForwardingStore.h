#pragma once

#include "engine/services/KeyValueStore.h"

// Hands every read and write to a store that outlives it, so one store serves launch after launch.
class ForwardingStore : public eng::KeyValueStore {
 public:
  explicit ForwardingStore(eng::KeyValueStore& inner) : inner_(inner) {}
  std::int32_t getInteger(const std::string& key, std::int32_t def) override {
    return inner_.getInteger(key, def);
  }
  void setInteger(const std::string& key, std::int32_t value) override { inner_.setInteger(key, value); }
  std::int32_t moveInto(const std::string& from, const std::string& to) override {
    return inner_.moveInto(from, to);
  }

 protected:
  Stored commitWrites(const Transaction& writes, const Outcome& outcome) override {
    return inner_.commit(writes, outcome);
  }

 private:
  eng::KeyValueStore& inner_;
};
