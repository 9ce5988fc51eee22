#pragma once

#include <cstdint>
#include <string>

namespace eng {

// The persistent store of integers under text keys.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::int32_t getInteger(const std::string& key, std::int32_t defaultValue) = 0;
  virtual void setInteger(const std::string& key, std::int32_t value) = 0;

  // Adds the value under `from` to the value under `to` and sets `from` to 0, as one step that
  // nothing else can interleave with; returns the new value under `to`. Writes nothing when `from`
  // holds 0. This base version is only as atomic as its two calls; real stores override it.
  virtual std::int32_t moveInto(const std::string& from, const std::string& to);
};

}  // namespace eng
