#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/services/KeyValueStore.h"

// The progress store of the browser build: every value in one item of the page's localStorage, so each
// transaction is a single write, all or nothing, kept by the browser once it returns (a tab closed
// right after a claim keeps the claim). Every read and transaction starts from the item as stored, so
// two tabs of the game do not undo each other's writes.
class WebStore final : public eng::KeyValueStore {
 public:
  // The item holds something other than progress.
  struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // Throws Damaged when the item holds something other than progress (it is left as it is).
  // Without a usable localStorage (storage switched off) the values are kept for this page only, and
  // that is said on the console.
  explicit WebStore(std::string item);
  // Removes the item: the next store opened on it starts empty.
  static void clear(const std::string& item);

  std::int32_t getInteger(const std::string& key, std::int32_t defaultValue) override;
  void setInteger(const std::string& key, std::int32_t value) override;
  std::int32_t moveInto(const std::string& from, const std::string& to) override;
  const std::map<std::string, std::int32_t>& values();

 protected:
  Stored commitWrites(const Transaction& writes, const Outcome& outcome) override;

 private:
  // Reads the item again unless a transaction is running on the values already read.
  void refresh();
  void save();
  void report(const std::string& message);

  std::string item_;
  bool available_ = true;
  bool inTransaction_ = false;
  bool reported_ = false;
  std::map<std::string, std::int32_t> values_;
};
