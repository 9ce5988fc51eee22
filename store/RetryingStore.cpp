/*
 * Puts a queue of waiting transactions in front of the progress file. A new transaction goes
 * straight to the file when the queue is empty and otherwise joins its end, which keeps the order
 * of writes. Reads replay the queue over the file's values, and commitHeld, called again and
 * again, drains it from the front. The file's busy timeout is short during play and raised only
 * for the last attempt.
 */
#include "store/RetryingStore.h"

#include <iostream>
#include <map>
#include <utility>

#include "store/StoreError.h"

namespace fairyday {

namespace {

template <class Queue>
std::string keysOf(const Queue& queue) {
  std::string keys;
  for (const auto& held : queue)
    for (const auto& write : held.writes) keys += (keys.empty() ? "\"" : ", \"") + write.key + "\"";
  return keys;
}

}  // namespace

RetryingStore::RetryingStore(std::unique_ptr<SqliteStore> file) : file_(std::move(file)) {
  file_->setBusyTimeout(kAttempt);
}

RetryingStore::~RetryingStore() {
  if (held_.empty()) return;
  // Cleared outcomes are skipped by attempt, so a refused write goes to the error handler instead
  // of a listener.
  for (Held& held : held_) held.outcome = {};
  file_->setBusyTimeout(kLastAttempt);
  if (!commitHeld()) report("lost the writes of " + keysOf(held_) + ": " + lastFailure_);
}

void RetryingStore::setErrorHandler(std::function<void(const std::string& message)> handler) {
  // Copied here because the next line moves the handler into the file.
  errorHandler_ = handler;
  file_->setErrorHandler(std::move(handler));
}

void RetryingStore::report(const std::string& message) const {
  // The same failure met again on every frame is said once.
  if (!said_.insert(message).second) return;
  if (errorHandler_) {
    errorHandler_(message);
  } else {
    std::cerr << message << '\n';
  }
}

std::int32_t RetryingStore::getInteger(const std::string& key, std::int32_t defaultValue) {
  bool written = false;
  for (const Held& held : held_)
    for (const Write& write : held.writes) written = written || write.key == key;
  if (!written) return file_->getInteger(key, defaultValue);

  // The held transactions replayed over the file's values, each whole or (refused) not at all.
  std::map<std::string, std::int32_t> values;
  // Looks first in the transaction's own changes, then in the replayed values, then in the file. A
  // key missing there counts as 0, as it does when SqliteStore::write applies the same writes.
  auto valueOf = [&](const std::map<std::string, std::int32_t>& changes, const std::string& name) {
    if (auto changed = changes.find(name); changed != changes.end()) return changed->second;
    auto [it, fresh] = values.try_emplace(name, 0);
    if (fresh) it->second = file_->getInteger(name, 0);
    return it->second;
  };
  for (const Held& held : held_) {
    std::map<std::string, std::int32_t> changes;
    bool refused = false;
    for (const Write& write : held.writes) {
      std::int32_t result = 0;
      refused = !write.applyTo(valueOf(changes, write.key), result);
      if (refused) break;
      changes[write.key] = result;
    }
    // Changes are merged only when the whole transaction applied, so a refusal halfway leaves no
    // trace in the replay.
    if (!refused)
      for (const auto& [name, value] : changes) values[name] = value;
  }
  return values.at(key);
}

void RetryingStore::setInteger(const std::string& key, std::int32_t value) {
  commit({{Write::Kind::Set, key, value}});
}

std::int32_t RetryingStore::moveInto(const std::string& from, const std::string& to) {
  if (held_.empty()) {
    try {
      // move throws where the file's moveInto would report, which lets a busy file be told apart
      // from other failures.
      return file_->move(from, to);
    } catch (const StoreError& error) {
      // A busy file is tried again at the next call; the coins stay where they are meanwhile.
      if (error.cause() != StoreError::Cause::Busy) report(error.what());
    }
  }
  return getInteger(to, 0);
}

// Tries one transaction and leaves the queue to the caller. Declined and Refused are final, so the
// transaction is dropped; any other failure, not just a busy file, keeps it for another try.
RetryingStore::Attempt RetryingStore::attempt(const Held& held, Stored& stored) {
  try {
    stored = file_->write(held.writes);
  } catch (const StoreError& error) {
    if (error.cause() == StoreError::Cause::Declined) return Attempt::Dropped;
    if (error.cause() == StoreError::Cause::Refused) {
      if (held.outcome.lost) {
        held.outcome.lost(error.what());
      } else {
        report(error.what());
      }
      return Attempt::Dropped;
    }
    lastFailure_ = error.what();
    // One report for each hold-up, even if its reason changes between tries; commitHeld clears the
    // flag once the queue is empty.
    if (!reported_) {
      report(lastFailure_ + "; the writes are kept and committed when the store can take them");
      reported_ = true;
    }
    return Attempt::Held;
  }
  if (held.outcome.committed) held.outcome.committed(stored);
  return Attempt::Committed;
}

bool RetryingStore::commitHeld() {
  while (!held_.empty()) {
    Stored stored;
    // A deque keeps the front in place while an outcome adds transactions behind it.
    if (attempt(held_.front(), stored) == Attempt::Held) return false;
    held_.pop_front();
  }
  reported_ = false;
  return true;
}

bool RetryingStore::commitHeldBeforeExit() {
  if (held_.empty()) return true;
  file_->setBusyTimeout(kLastAttempt);
  const bool done = commitHeld();
  file_->setBusyTimeout(kAttempt);
  if (done) return true;
  // The queue is emptied before the outcomes are told, so a write made by one of them goes to the
  // file rather than behind transactions already given up.
  std::deque<Held> lost = std::move(held_);
  held_.clear();
  reported_ = false;
  report("lost the writes of " + keysOf(lost) + ": " + lastFailure_);
  for (const Held& held : lost)
    if (held.outcome.lost) held.outcome.lost(lastFailure_);
  return false;
}

// Reads through getInteger, so held writes count as stored. A key written twice appears twice,
// both times with its final value.
RetryingStore::Stored RetryingStore::readBack(const Transaction& writes) {
  Stored now;
  for (const Write& write : writes) now.emplace_back(write.key, getInteger(write.key, 0));
  return now;
}

RetryingStore::Stored RetryingStore::commitWrites(const Transaction& writes, const Outcome& outcome) {
  // Behind held transactions a new one waits its turn: the frame loop tries again, in order.
  if (!held_.empty()) {
    held_.push_back({writes, outcome});
    return readBack(writes);
  }
  Held now{writes, outcome};
  Stored stored;
  switch (attempt(now, stored)) {
    case Attempt::Committed:
      return stored;
    case Attempt::Held:
      // Queued before the read back below, so that the values returned include this transaction.
      held_.push_back(std::move(now));
      break;
    case Attempt::Dropped:
      break;
  }
  return readBack(writes);
}

}  // namespace fairyday
