#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// The persistent store of integers under text keys.
class KeyValueStore {
 public:
  // One write of a transaction.
  struct Write {
    enum class Kind {
      Set,       // stores `value`
      Add,       // adds `value` to the stored value; a sum past either end of 32 bits stays at that end
      AddExact,  // adds `value`; a sum outside 32 bits refuses the whole transaction
      Take,      // takes `value` (0 or more) off the stored value; with less stored the whole transaction
                 // writes nothing, as asked: a price is paid in full or not at all
      Expect,    // changes nothing; unless the stored value is `value` the whole transaction writes nothing,
                 // as asked: a claim made only while it is still due
    };
    Kind kind = Kind::Set;
    std::string key;
    std::int32_t value = 0;

    // The value this write leaves over `current`; false when it refuses its transaction instead.
    bool applyTo(std::int32_t current, std::int32_t& result) const;
    // Why a refused write was refused.
    std::string refusal() const;
  };
  using Transaction = std::vector<Write>;
  // The value each write of a transaction left, in the transaction's order.
  using Stored = std::vector<std::pair<std::string, std::int32_t>>;
  // Told once the transaction is in the store, or that it never will be (with the reason). Either may
  // come before commit() returns or later, from the host's frame loop. Neither is told when a Take
  // finds too little stored or an Expect another value: that transaction writes nothing and what
  // commit() returns says so.
  struct Outcome {
    std::function<void(const Stored& stored)> committed;
    std::function<void(const std::string& reason)> lost;
  };

  virtual ~KeyValueStore() = default;
  virtual std::int32_t getInteger(const std::string& key, std::int32_t defaultValue) = 0;
  virtual void setInteger(const std::string& key, std::int32_t value) = 0;

  // Applies the writes in order as one transaction: all or none, with nothing else in between. Returns
  // what reads now see under each key written, in order (a store may hold a transaction back while it
  // is busy; reads then see its values already).
  Stored commit(const Transaction& writes, Outcome outcome = {}) { return commitWrites(writes, outcome); }
  // Adds `amount` to the stored value in one step (the sum stays within 32 bits); returns the result.
  std::int32_t addInteger(const std::string& key, std::int32_t amount);

  // Adds the value under `from` to the value under `to` and sets `from` to 0, as one step that
  // nothing else can interleave with; returns the new value under `to`, which never goes below 0. What
  // does not fit in 32 bits stays under `from`. Writes nothing when `from` holds 0. This base version
  // is only as atomic as its two calls; real stores override it.
  virtual std::int32_t moveInto(const std::string& from, const std::string& to);

 protected:
  // This base version reads and writes through getInteger and setInteger: as atomic as those calls are
  // in one process, and a refused transaction writes nothing.
  virtual Stored commitWrites(const Transaction& writes, const Outcome& outcome);
};

}  // namespace eng
