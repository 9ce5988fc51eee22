#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "store/SqliteStore.h"

namespace fairyday {

// The game's store over a progress file: no frame waits long for it and no write is lost. A transaction
// the file cannot take now (another program holds its write lock) is held back, read back as if stored,
// and committed in order as soon as the file is free; its outcome is told only then.
class RetryingStore final : public eng::KeyValueStore {
 public:
  // The longest one attempt waits for another program's write lock.
  static constexpr std::chrono::milliseconds kAttempt{4};
  // How long the held transactions may wait at the end of a run.
  static constexpr std::chrono::milliseconds kLastAttempt{3000};

  explicit RetryingStore(std::unique_ptr<SqliteStore> file);
  // Makes a last attempt at what is still held; what cannot be committed is reported as lost on the
  // error handler (the outcomes are not told: whoever listened may be gone).
  ~RetryingStore() override;
  RetryingStore(const RetryingStore&) = delete;
  RetryingStore& operator=(const RetryingStore&) = delete;

  std::int32_t getInteger(const std::string& key, std::int32_t defaultValue) override;
  void setInteger(const std::string& key, std::int32_t value) override;
  // Moves nothing while transactions are held: the coins wait under `from` for the next call.
  std::int32_t moveInto(const std::string& from, const std::string& to) override;

  // Commits the held transactions in order, one attempt each, up to the first the file still cannot
  // take. Returns whether none is held any more.
  bool commitHeld();
  // The end of a run: commits what is held, waiting up to kLastAttempt, and tells each transaction that
  // still cannot be committed that it is lost. Returns whether everything was committed.
  bool commitHeldBeforeExit();
  std::size_t heldCount() const { return held_.size(); }
  SqliteStore& file() { return *file_; }
  // Where failures are reported (standard error by default); the file reports there too.
  void setErrorHandler(std::function<void(const std::string& message)> handler);

 protected:
  Stored commitWrites(const Transaction& writes, const Outcome& outcome) override;

 private:
  struct Held {
    Transaction writes;
    Outcome outcome;
  };
  enum class Attempt { Committed, Held, Dropped };

  Attempt attempt(const Held& held, Stored& stored);
  Stored readBack(const Transaction& writes);
  void report(const std::string& message) const;

  std::unique_ptr<SqliteStore> file_;
  std::deque<Held> held_;
  std::string lastFailure_;
  bool reported_ = false;  // the current hold-up has been reported
  std::function<void(const std::string&)> errorHandler_;
  mutable std::set<std::string> said_;
};

}  // namespace fairyday
