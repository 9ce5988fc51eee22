#pragma once

#include <string>

#include "engine/services/KeyValueStore.h"

namespace eng {

class EventLog;

// Passes store calls to the backend and logs every write the game makes once the backend has committed
// it (a `store` event per write, in order), or an `error` event when it never will be.
class RecordingStore : public KeyValueStore {
 public:
  RecordingStore(KeyValueStore& inner, EventLog& log) : inner_(inner), log_(log) {}
  std::int32_t getInteger(const std::string& key, std::int32_t def) override;
  void setInteger(const std::string& key, std::int32_t value) override;
  std::int32_t moveInto(const std::string& from, const std::string& to) override;

 protected:
  Stored commitWrites(const Transaction& writes, const Outcome& outcome) override;

 private:
  KeyValueStore& inner_;
  EventLog& log_;
};

}  // namespace eng
