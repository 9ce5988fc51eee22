/*
 * Works out what the first launch of a day changes, then writes it. The decision only reads
 * through a callback and returns a list of writes, so the day marker, the play time and the
 * counter reach the store in one commit.
 */
#include "store/DailyCounter.h"

#include <limits>

#include "engine/services/KeyValueStore.h"
#include "store/BonusSchedule.h"
#include "store/StoreKeys.h"

namespace fairyday {

namespace {

constexpr const char* kLastLaunchDay = "host.lastLaunchDay";

}  // namespace

DayLaunch dailyCounterLaunch(const DayReader& read, std::int32_t today) {
  if (read(kLastLaunchDay) == today) return {};
  DayLaunch launch{{{kLastLaunchDay, today}}, false};
  // A new day's play time starts at nothing.
  if (read(kKeyPlayTime).value_or(0) != 0) launch.writes.emplace_back(kKeyPlayTime, 0);
  const std::int32_t claimed = read(kKeyBonusesClaimed).value_or(0);
  const std::int32_t counter = read(kKeyBonusCounter).value_or(0);
  const bool allClaimed = claimed < 0 || claimed >= static_cast<std::int32_t>(kBonusSchedule.size());
  // With 1 bonus claimed the target is 3: a counter of 2 becomes 3, and a counter of 3 stays.
  // Testing allClaimed first keeps the index within the schedule.
  if (!allClaimed && counter != kBonusSchedule[static_cast<std::size_t>(claimed)] &&
      counter < std::numeric_limits<std::int32_t>::max()) {
    launch.writes.emplace_back(kKeyBonusCounter, counter + 1);
    launch.counted = true;
  }
  return launch;
}

bool advanceDailyCounter(eng::KeyValueStore& store, std::int32_t today) {
  const DayLaunch launch = dailyCounterLaunch(
      [&](const std::string& key) { return std::optional<std::int32_t>(store.getInteger(key, 0)); }, today);
  eng::KeyValueStore::Transaction transaction;
  for (const auto& [key, value] : launch.writes)
    transaction.push_back({eng::KeyValueStore::Write::Kind::Set, key, value});
  if (!transaction.empty()) store.commit(transaction);
  return launch.counted;
}

std::int32_t localDateNumber(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  // tm_year counts from 1900 and tm_mon from 0, so month 0 and day 9 end the number in 0109.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace fairyday
