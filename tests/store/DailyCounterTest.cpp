/*
 * Checks how advanceDailyCounter moves "DBCOUNT" over a series of launches, and how
 * localDateNumber turns a moment into a day number. One table of cases drives two tests, the first
 * on a SQLite file and the second on a memory store: each seeds its store, plays the launches in
 * order and compares the counter, the return value and "host.lastLaunchDay" after each one. A
 * launch starts from what the previous one stored, so the order within a case matters. The other
 * tests cover the play time, several processes launching at once, and the time zone.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/backends/null/MemoryStore.h"
#include "store/DailyCounter.h"
#include "store/SqliteStore.h"

using fairyday::advanceDailyCounter;
using fairyday::SqliteStore;

namespace {

struct Launch {
  std::int32_t day;
  std::optional<std::int32_t> dbcount;  // expected "DBCOUNT" afterwards; nullopt: still not stored
  bool claimBefore = false;             // the bonus screen's claim happens before this launch
};

struct CounterCase {
  const char* name;
  SqliteStore::Writes before;
  std::vector<Launch> launches;
};

// Lets GoogleTest print a case by its name in failure messages instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const CounterCase& c) { return out << c.name; }

class DailyCounter : public testing::TestWithParam<CounterCase> {};

TEST_P(DailyCounter, AdvancesOncePerNewDayWhileNoBonusIsDue) {
  const CounterCase& c = GetParam();
  TempDir dir;
  SqliteStore store(dir / "progress.db", SqliteStore::OpenMode::CreateIfMissing);
  store.update([&](const SqliteStore::Reader&) { return c.before; });
  // Empty before the first launch, so it equals no day and one transaction is expected even where
  // "DBCOUNT" stays unstored: the day itself is written.
  std::optional<std::int32_t> lastDay;
  for (std::size_t i = 0; i < c.launches.size(); ++i) {
    const Launch& launch = c.launches[i];
    SCOPED_TRACE("launch " + std::to_string(i) + " on " + std::to_string(launch.day));
    if (launch.claimBefore) {
      store.update([](const SqliteStore::Reader& read) {
        // A missing "ARRVAL" counts as 0, so the first claim stores 1.
        return SqliteStore::Writes{{"DBCOUNT", 0}, {"ARRVAL", read("ARRVAL").value_or(0) + 1}};
      });
    }
    // Both are read after the claim, so its reset and its transaction are not charged to the
    // launch.
    const auto counterBefore = store.find("DBCOUNT");
    const auto writesBefore = store.writeTransactionCount();
    const bool counted = advanceDailyCounter(store, launch.day);
    EXPECT_EQ(store.find("DBCOUNT"), launch.dbcount);
    // The result tells whether the counter moved, not whether the day was new: at 3 with "ARRVAL"
    // 1, a new day is stored but the result is false.
    EXPECT_EQ(counted, store.find("DBCOUNT") != counterBefore);
    EXPECT_EQ(store.find("host.lastLaunchDay"), launch.day);
    // The day and the counter go in one transaction; a day already seen writes nothing.
    EXPECT_EQ(store.writeTransactionCount() - writesBefore, lastDay == launch.day ? 0u : 1u);
    lastDay = launch.day;
  }
}

// With "ARRVAL" 1 the counter waits at 3, with 6 it waits at 8, and with 7 or -1 it stays put.
// Being past the due value does not stop it: 5 goes to 6. In AClaimRestartsTheCount the second
// launch falls on a day already seen, so the claim's 0 remains; the claim before 20261228 turns 3
// into 0 and that launch makes it 1. Days are compared for being different, not later, so 20261223
// after 20300101 counts.
const CounterCase kCounterCases[] = {
    {"FirstLaunchKeepsTheFirstBonusDue", {}, {{20261223, std::nullopt}, {20261224, std::nullopt}}},
    {"CountsUpToTheSecondBonusAndWaitsThere",
     {{"ARRVAL", 1}, {"DBCOUNT", 0}},
     {{20261223, 1}, {20261224, 2}, {20261225, 3}, {20261226, 3}, {20261227, 3}}},
    {"SameDayTwiceAddsOnce", {{"ARRVAL", 1}, {"DBCOUNT", 0}}, {{20261223, 1}, {20261223, 1}, {20261224, 2}}},
    {"AClaimRestartsTheCount",
     {},
     {{20261223, std::nullopt},
      {20261223, 0, true},
      {20261224, 1},
      {20261225, 2},
      {20261226, 3},
      {20261227, 3},
      {20261228, 1, true}}},
    {"TheLastBonusIsDueAtEight", {{"ARRVAL", 6}, {"DBCOUNT", 7}}, {{20261223, 8}, {20261224, 8}}},
    {"AllBonusesClaimedStopsTheCount", {{"ARRVAL", 7}, {"DBCOUNT", 2}}, {{20261223, 2}, {20261224, 2}}},
    {"ANegativeClaimCountStopsTheCount", {{"ARRVAL", -1}, {"DBCOUNT", 0}}, {{20261223, 0}}},
    {"ANegativeCounterCountsUpToTheDueValue",
     {{"ARRVAL", 1}, {"DBCOUNT", -1}},
     {{20261223, 0}, {20261224, 1}}},
    {"ACounterPastTheDueValueKeepsCounting", {{"ARRVAL", 1}, {"DBCOUNT", 5}}, {{20261223, 6}}},
    {"TheCounterNeverWraps", {{"ARRVAL", 1}, {"DBCOUNT", INT_MAX}}, {{20261223, INT_MAX}}},
    {"AClockSetBackStillCountsAsANewDay",
     {{"ARRVAL", 2}, {"DBCOUNT", 0}},
     {{20300101, 1}, {20261223, 2}, {20261224, 3}}},
};

// The browser's store takes the same rule through the plain store interface, one commit per launch.
TEST_P(DailyCounter, TheSameRuleOverAnyStore) {
  const CounterCase& c = GetParam();
  eng::MemoryStore store;
  for (const auto& [key, value] : c.before) store.setInteger(key, value);
  // Tells a missing key from a stored 0, which getInteger with its fallback value cannot do.
  auto find = [&](const std::string& key) -> std::optional<std::int32_t> {
    auto it = store.values().find(key);
    return it == store.values().end() ? std::nullopt : std::optional<std::int32_t>(it->second);
  };
  for (std::size_t i = 0; i < c.launches.size(); ++i) {
    const Launch& launch = c.launches[i];
    SCOPED_TRACE("launch " + std::to_string(i) + " on " + std::to_string(launch.day));
    if (launch.claimBefore) {
      store.setInteger("DBCOUNT", 0);
      store.setInteger("ARRVAL", store.getInteger("ARRVAL", 0) + 1);
    }
    const auto counterBefore = find("DBCOUNT");
    // The cast makes overload resolution see the plain interface instead of MemoryStore.
    const bool counted = advanceDailyCounter(static_cast<eng::KeyValueStore&>(store), launch.day);
    EXPECT_EQ(find("DBCOUNT"), launch.dbcount);
    EXPECT_EQ(counted, find("DBCOUNT") != counterBefore);
    EXPECT_EQ(find("host.lastLaunchDay"), launch.day);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyCounter, testing::ValuesIn(kCounterCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The day's play time starts at nothing on a new day, in the same transaction as the day, and stays
// on the day it was played.
TEST(DailyCounterLaunch, ANewDayStartsThePlayTimeAtNothing) {
  TempDir dir;
  SqliteStore store(dir / "progress.db", SqliteStore::OpenMode::CreateIfMissing);
  store.update([](const SqliteStore::Reader&) {
    return SqliteStore::Writes{{"host.lastLaunchDay", 20261223}, {"play_time", 1500}, {"play_limit", 30}};
  });
  // Same day as the seeded one, so the 1500 must survive; the next call moves to a new day.
  advanceDailyCounter(store, 20261223);
  EXPECT_EQ(store.find("play_time"), 1500);
  const auto writesBefore = store.writeTransactionCount();
  advanceDailyCounter(store, 20261224);
  EXPECT_EQ(store.find("play_time"), 0);
  EXPECT_EQ(store.find("play_limit"), 30);
  EXPECT_EQ(store.writeTransactionCount() - writesBefore, 1u);
}

TEST(DailyCounterLaunch, ManyLaunchesAtOnceOnANewDayCountOnce) {
  TempDir dir;
  const auto path = dir / "progress.db";
  // The temporary store closes at the end of this statement, before any fork: a SQLite connection
  // must not be carried into a child process.
  SqliteStore(path, SqliteStore::OpenMode::CreateIfMissing).update([](const SqliteStore::Reader&) {
    return SqliteStore::Writes{{"ARRVAL", 1}, {"DBCOUNT", 0}};
  });
  std::vector<pid_t> children;
  for (int i = 0; i < 6; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child opens its own connection, which closes at the end of the try block. It leaves
    // through _exit, so it neither returns into GoogleTest nor runs destructors of the parent's
    // objects, such as dir.
    if (pid == 0) {
      int status = 0;
      try {
        SqliteStore store(path, SqliteStore::OpenMode::Existing);
        advanceDailyCounter(store, 20261223);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "launch failed: %s\n", error.what());
        status = 1;
      }
      ::_exit(status);
    }
    children.push_back(pid);
  }
  // The counter is read only after each child has ended; one killed by a signal fails the check
  // too.
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Counting the day more than once would show here as 2 or 3, since "ARRVAL" 1 lets the counter
  // rise that far.
  EXPECT_EQ(SqliteStore(path, SqliteStore::OpenMode::Existing).find("DBCOUNT"), 1);
}

TEST(DailyCounterLaunch, LocalDateNumberIsTheLocalCalendarDay) {
  const char* oldZone = std::getenv("TZ");
  // Copied, because setenv may invalidate the pointer that getenv returned. Empty means the
  // variable was not set.
  const std::optional<std::string> saved = oldZone ? std::optional<std::string>(oldZone) : std::nullopt;
  // 2026-12-23 23:30 UTC.
  const std::time_t moment = 1798068600;
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  // The number is year * 10000 + month * 100 + day.
  EXPECT_EQ(fairyday::localDateNumber(moment), 20261223);
  ::setenv("TZ", "UTC-2", 1);  // two hours east: already the next day
  ::tzset();
  // The same moment is 01:30 on the 24th there; POSIX zone strings count offsets west of UTC as
  // positive.
  EXPECT_EQ(fairyday::localDateNumber(moment), 20261224);
  // The zone belongs to the whole process, so later tests would inherit it if it were not put
  // back.
  if (saved) {
    ::setenv("TZ", saved->c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace
