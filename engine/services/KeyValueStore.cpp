/*
 * Implements integer transactions on top of getInteger and setInteger. commitWrites() first works
 * out every result in memory through Write::applyTo(), and touches the store only once no write
 * has refused. addInteger() is a transaction of one write, while moveInto() makes its own two
 * calls.
 */
#include "engine/services/KeyValueStore.h"

#include <algorithm>
#include <limits>

namespace eng {

bool KeyValueStore::Write::applyTo(std::int32_t current, std::int32_t& result) const {
  if (kind == Kind::Set) {
    result = value;
    return true;
  }
  if (kind == Kind::Take) {
    // A negative price is refused too, since subtracting it would add to the stored value.
    if (value < 0 || current < value) return false;
    result = current - value;
    return true;
  }
  if (kind == Kind::Expect) {
    result = current;
    return current == value;
  }
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  // Two 32-bit values cannot overflow a 64-bit sum, so the range is checked before narrowing.
  const std::int64_t sum = std::int64_t{current} + value;
  if (kind == Kind::AddExact && (sum < kLow || sum > kHigh)) return false;
  result = static_cast<std::int32_t>(std::clamp(sum, kLow, kHigh));
  return true;
}

std::string KeyValueStore::Write::refusal() const {
  if (kind == Kind::Take) return "\"" + key + "\" holds less than " + std::to_string(value);
  if (kind == Kind::Expect) return "\"" + key + "\" is no longer " + std::to_string(value);
  return "adding " + std::to_string(value) + " to \"" + key + "\" would leave the 32-bit range";
}

std::int32_t KeyValueStore::addInteger(const std::string& key, std::int32_t amount) {
  // An Add clamps and never refuses, so the single entry holds the new value.
  return commit({{Write::Kind::Add, key, amount}}).front().second;
}

KeyValueStore::Stored KeyValueStore::commitWrites(const Transaction& writes, const Outcome& outcome) {
  Stored stored;
  for (const Write& write : writes) {
    // Searching backwards finds the latest pending result for a repeated key: with 5 stored, Add 3
    // then Take 6 sees 8 and leaves 2.
    auto earlier =
        std::find_if(stored.rbegin(), stored.rend(), [&](const auto& e) { return e.first == write.key; });
    const std::int32_t current = earlier != stored.rend() ? earlier->second : getInteger(write.key, 0);
    std::int32_t result = 0;
    if (!write.applyTo(current, result)) {
      // Results pending so far are dropped and the untouched stored values are returned.
      Stored now;
      for (const Write& w : writes) now.emplace_back(w.key, getInteger(w.key, 0));
      if (outcome.lost && write.kind != Write::Kind::Take && write.kind != Write::Kind::Expect)
        outcome.lost(write.refusal());
      return now;
    }
    stored.emplace_back(write.key, result);
  }
  for (const auto& [key, value] : stored) setInteger(key, value);
  if (outcome.committed) outcome.committed(stored);
  return stored;
}

std::int32_t KeyValueStore::moveInto(const std::string& from, const std::string& to) {
  std::int32_t pending = getInteger(from, 0);
  std::int32_t total = getInteger(to, 0);
  if (pending == 0) return total;
  const std::int64_t sum = std::int64_t{total} + pending;
  // What does not fit in 32 bits stays pending; coins taken away leave none rather than a debt.
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  total = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kMost));
  setInteger(to, total);
  // With 2147483640 under `to` and 10 pending, `to` becomes 2147483647 and 3 stays here.
  setInteger(from, static_cast<std::int32_t>(std::max<std::int64_t>(sum - kMost, 0)));
  return total;
}

}  // namespace eng
