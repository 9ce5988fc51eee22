/*
 * Checks the store against real database files in temporary folders. A table of cases feeds one
 * parameterised test, which seeds a file, reopens it, runs one operation and compares both the
 * stored entries and the number of write transactions with the case. The separate tests further
 * down cover what the table does not: file permissions, missing and empty files, idle polling, a
 * write lock held elsewhere and a second connection. Writing is measured from inside by the
 * store's own transaction count and from outside by the version a CommitWatcher reports.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "CommitWatcher.h"
#include "FileBytes.h"
#include "TempDir.h"
#include "store/DailyCounter.h"
#include "store/SqliteStore.h"
#include "store/StoreError.h"

using fairyday::SqliteStore;
using fairyday::StoreError;

namespace {

using Entries = std::vector<SqliteStore::Entry>;

// Hands the seed to update as one list of writes, so all entries of a case go in through a single
// call.
SqliteStore::Writes setAll(const Entries& entries) { return entries; }

// The entries in after must be listed in key order, capitals before small letters, because they
// are compared as a vector with entries(); the order of before is free. The last field counts
// transactions, not keys: an update that changes two keys still counts as 1.
struct OperationCase {
  const char* name;
  Entries before;
  std::function<void(SqliteStore&)> operation;
  Entries after;
  int writeTransactions;
};

// GoogleTest uses this to print a case by its name; without it a failure would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const OperationCase& c) { return out << c.name; }

class StoreOperation : public testing::TestWithParam<OperationCase> {};

TEST_P(StoreOperation, LeavesTheExpectedValuesAndWritesOnlyWhatChanged) {
  const OperationCase& c = GetParam();
  TempDir dir;
  const auto path = dir / "progress.db";
  {
    // The seeding store lives in its own block, so it is closed before the file is opened again
    // and the operation has to work on what was really saved.
    SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
    store.update([&](const SqliteStore::Reader&) { return setAll(c.before); });
  }
  SqliteStore store(path, SqliteStore::OpenMode::Existing);
  CommitWatcher watcher(path);
  // Both baselines are taken after the seed and before the operation, so that only the operation's
  // own writes count.
  const auto versionBefore = watcher.dataVersion();
  const auto writesBefore = store.writeTransactionCount();
  c.operation(store);
  EXPECT_EQ(store.writeTransactionCount() - writesBefore, static_cast<std::uint64_t>(c.writeTransactions));
  // The version only tells whether something was committed, not how often, so it is compared as
  // yes or no.
  EXPECT_EQ(watcher.dataVersion() != versionBefore, c.writeTransactions > 0);
  EXPECT_EQ(store.entries(), c.after);
  // What was committed is what a new connection reads.
  EXPECT_EQ(SqliteStore(path, SqliteStore::OpenMode::Existing).entries(), c.after);
}

const OperationCase kOperations[] = {
    {"MissingKeyReadsTheDefault",
     {},
     [](SqliteStore& s) {
       EXPECT_EQ(s.getInteger("coin", 0), 0);
       EXPECT_EQ(s.getInteger("coin", 7), 7);
       EXPECT_EQ(s.getInteger("level", -3), -3);
       // Unlike getInteger, find tells a missing key from a stored one, and the reads above with a
       // default have not created the key.
       EXPECT_EQ(s.find("coin"), std::nullopt);
     },
     {},
     0},
    {"SetThenGet",
     {},
     [](SqliteStore& s) {
       s.setInteger("coin", 250);
       EXPECT_EQ(s.getInteger("coin", 0), 250);
       EXPECT_EQ(s.getInteger("coin", 9), 250);
     },
     {{"coin", 250}},
     1},
    {"OverwriteChangesTheValue",
     {{"coin", 250}},
     [](SqliteStore& s) { s.setInteger("coin", 300); },
     {{"coin", 300}},
     1},
    {"UnchangedWriteCommitsNothing",
     {{"coin", 250}, {"DAY", 0}},
     [](SqliteStore& s) {
       s.setInteger("coin", 250);
       s.setInteger("DAY", 0);
     },
     {{"DAY", 0}, {"coin", 250}},
     0},
    {"ZeroUnderAMissingKeyIsStored",
     {},
     [](SqliteStore& s) {
       // A missing key is not the same as a stored 0, so this is a change and is committed.
       // Afterwards the default of 5 is no longer used.
       s.setInteger("level", 0);
       EXPECT_EQ(s.getInteger("level", 5), 0);
     },
     {{"level", 0}},
     1},
    {"NegativeAndExtremeValues",
     {},
     [](SqliteStore& s) {
       s.setInteger("coin", -5);
       s.setInteger("low", INT_MIN);
       s.setInteger("high", INT_MAX);
       EXPECT_EQ(s.getInteger("coin", 0), -5);
       EXPECT_EQ(s.getInteger("low", 0), INT_MIN);
       EXPECT_EQ(s.getInteger("high", 0), INT_MAX);
     },
     {{"coin", -5}, {"high", INT_MAX}, {"low", INT_MIN}},
     3},
    {"MoveIntoWith100Pending",
     {{"COINS", 100}, {"coin", 40}},
     [](SqliteStore& s) { EXPECT_EQ(s.moveInto("COINS", "coin"), 140); },
     {{"COINS", 0}, {"coin", 140}},
     1},
    {"MoveIntoAMissingBalance",
     {{"COINS", 100}},
     [](SqliteStore& s) { EXPECT_EQ(s.moveInto("COINS", "coin"), 100); },
     {{"COINS", 0}, {"coin", 100}},
     1},
    {"MoveIntoWithNothingPendingIsARead",
     {{"COINS", 0}, {"coin", 40}},
     [](SqliteStore& s) { EXPECT_EQ(s.moveInto("COINS", "coin"), 40); },
     {{"COINS", 0}, {"coin", 40}},
     0},
    {"MoveIntoWithNoPendingKeyIsARead",
     {{"coin", 40}},
     [](SqliteStore& s) { EXPECT_EQ(s.moveInto("COINS", "coin"), 40); },
     {{"coin", 40}},
     0},
    {"MoveIntoANegativePendingAmountStopsAtZero",
     {{"COINS", -30}, {"coin", 10}},
     [](SqliteStore& s) { EXPECT_EQ(s.moveInto("COINS", "coin"), 0); },
     {{"COINS", 0}, {"coin", 0}},
     1},
    {"MoveIntoItselfKeepsTheCoins",
     {{"coin", 40}},
     [](SqliteStore& s) { EXPECT_EQ(s.moveInto("coin", "coin"), 40); },
     {{"coin", 40}},
     0},
    // What fits is moved, the rest waits, and a full "coin" is said once, however often it is polled.
    {"MoveIntoThatWouldOverflowMovesWhatFitsAndSaysSoOnce",
     {{"COINS", 100}, {"coin", INT_MAX - 10}},
     [](SqliteStore& s) {
       std::vector<std::string> reported;
       s.setErrorHandler([&](const std::string& message) { reported.push_back(message); });
       // The room left is 10, so the first poll moves 10 of the 100 and leaves 90 under "COINS".
       // The other four polls find no room, write nothing and stay silent, which gives one
       // transaction and one message.
       for (int poll = 0; poll < 5; ++poll) EXPECT_EQ(s.moveInto("COINS", "coin"), INT_MAX);
       ASSERT_EQ(reported.size(), 1u);
       EXPECT_NE(reported[0].find("\"coin\" is full at 2147483647: 90 more wait under \"COINS\""),
                 std::string::npos)
           << reported[0];
     },
     {{"COINS", 90}, {"coin", INT_MAX}},
     1},
    {"AnAwardPastTheTopKeepsWhatFitsAndSaysSoOnce",
     {{"coin", INT_MAX - 10}},
     [](SqliteStore& s) {
       std::vector<std::string> reported;
       s.setErrorHandler([&](const std::string& message) { reported.push_back(message); });
       // The first award fits 10 of its 15 and reports the other 5. The second finds the value
       // already at the top, so it neither writes nor reports again.
       EXPECT_EQ(s.addInteger("coin", 15), INT_MAX);
       EXPECT_EQ(s.addInteger("coin", 15), INT_MAX);
       ASSERT_EQ(reported.size(), 1u);
       EXPECT_NE(reported[0].find("\"coin\" is full at 2147483647: 5 more could not be kept"),
                 std::string::npos)
           << reported[0];
     },
     {{"coin", INT_MAX}},
     1},
    {"AddAccumulates",
     {},
     [](SqliteStore& s) {
       // Running totals are 50, 100 and -20, each in its own transaction. A sum below zero is kept
       // here, whereas moveInto stops at zero.
       EXPECT_EQ(s.add("COINS", 50), 50);
       EXPECT_EQ(s.add("COINS", 50), 100);
       EXPECT_EQ(s.add("COINS", -120), -20);
     },
     {{"COINS", -20}},
     3},
    {"AddOfZeroWritesNothing",
     {{"COINS", 5}},
     [](SqliteStore& s) { EXPECT_EQ(s.add("COINS", 0), 5); },
     {{"COINS", 5}},
     0},
    {"AddBeyond32BitsIsRefused",
     {{"big", INT_MAX}, {"small", INT_MIN}},
     [](SqliteStore& s) {
       // Here add throws and leaves the value as it was, while addInteger keeps what fits.
       EXPECT_THROW(s.add("big", 1), StoreError);
       EXPECT_THROW(s.add("small", -1), StoreError);
     },
     {{"big", INT_MAX}, {"small", INT_MIN}},
     0},
    {"UpdateWritesOnlyTheChangedKeysInOneTransaction",
     {{"a", 1}, {"b", 2}},
     [](SqliteStore& s) {
       // "a" is written back unchanged and is left out, "b" goes from 2 to 3, and of the two
       // writes to "c" the last one, 5, wins. The dereference is valid because "a" is in the seed.
       EXPECT_TRUE(s.update([](const SqliteStore::Reader& read) {
         return SqliteStore::Writes{{"a", *read("a")}, {"b", 3}, {"c", 4}, {"c", 5}};
       }));
     },
     {{"a", 1}, {"b", 3}, {"c", 5}},
     1},
    {"UpdateWhoseLastWriteRestoresTheValueWritesNothing",
     {{"a", 1}},
     [](SqliteStore& s) {
       // Only the final value per key is compared with the stored one: 2 followed by 1 ends at the
       // stored 1, so update returns false.
       EXPECT_FALSE(s.update([](const SqliteStore::Reader&) {
         return SqliteStore::Writes{{"a", 2}, {"a", 1}};
       }));
     },
     {{"a", 1}},
     0},
    {"UpdateThatThrowsWritesNothing",
     {{"a", 1}},
     [](SqliteStore& s) {
       EXPECT_THROW(
           s.update([](const SqliteStore::Reader&) -> SqliteStore::Writes { throw StoreError("no"); }),
           StoreError);
       // This write shows that the store is still usable after the exception, and it is the one
       // transaction the case expects.
       s.setInteger("b", 2);
     },
     {{"a", 1}, {"b", 2}},
     1},
    {"EntriesAreSortedByKey",
     {{"level", 2}, {"COINS", 0}, {"coin", 9}, {"DAY", 1}},
     [](SqliteStore&) {},
     {{"COINS", 0}, {"DAY", 1}, {"coin", 9}, {"level", 2}},
     0},
};

// GoogleTest accepts only letters, digits and underscores in these names and wants each to be
// unique, which binds the name of every new case.
INSTANTIATE_TEST_SUITE_P(Cases, StoreOperation, testing::ValuesIn(kOperations),
                         [](const auto& test) { return std::string(test.param.name); });

// The mask drops the file type bits, so a regular file with mode 0100600 gives 0600. If stat
// fails, the expectation reports the path and the zeroed struct gives 0.
mode_t permissions(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(SqliteStore, NewStoreAndFoldersAreForTheOwnerOnly) {
  TempDir dir;
  const auto path = dir / "data/fairyday/progress.db";
  // The mask belongs to the whole process, so the old one is put back after the block.
  const mode_t oldMask = ::umask(0);  // even with a permissive umask
  {
    SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
    // The write and the open connection keep the "-wal" and "-shm" files in place for the checks
    // that follow.
    store.setInteger("coin", 1);
    EXPECT_EQ(permissions(path), 0600u);
    EXPECT_EQ(permissions(path.string() + "-wal"), 0600u);
    EXPECT_EQ(permissions(path.string() + "-shm"), 0600u);
  }
  ::umask(oldMask);
  EXPECT_EQ(permissions(dir / "data"), 0700u);
  EXPECT_EQ(permissions(dir / "data/fairyday"), 0700u);
  // The last connection folds the log back into the file and removes it.
  EXPECT_FALSE(std::filesystem::exists(path.string() + "-wal"));
  // The value is still there after the log is gone, so it did reach the main file.
  EXPECT_EQ(SqliteStore(path, SqliteStore::OpenMode::Existing).getInteger("coin", 0), 1);
}

TEST(SqliteStore, OpeningAMissingStoreThatMustExistCreatesNothing) {
  TempDir dir;
  const auto path = dir / "progress.db";
  // A try block is used instead of EXPECT_THROW so that the message can be compared too.
  try {
    SqliteStore store(path, SqliteStore::OpenMode::Existing);
    FAIL() << "opened a missing store";
  } catch (const StoreError& error) {
    EXPECT_EQ(std::string(error.what()), "store \"" + path.string() + "\" does not exist");
  }
  // SQLite creates a missing file by default when it opens one, so the folder must be checked for
  // leftovers.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SqliteStore, AnEmptyFileBecomesANewStore) {
  TempDir dir;
  const auto path = dir / "progress.db";
  // To SQLite a file of zero bytes is a valid empty database, so Existing mode accepts it and the
  // first read gives the default.
  writeFile(path, "");
  {
    SqliteStore store(path, SqliteStore::OpenMode::Existing);
    EXPECT_EQ(store.getInteger("coin", 3), 3);
    store.setInteger("coin", 10);
  }
  EXPECT_EQ(SqliteStore(path, SqliteStore::OpenMode::Existing).getInteger("coin", 0), 10);
}

TEST(SqliteStore, IdlePollsWriteNothing) {
  TempDir dir;
  const auto path = dir / "progress.db";
  SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
  // This write puts something into the log, and the store stays open so that the log file remains
  // there to be compared.
  store.setInteger("coin", 40);
  const auto walBytes = fileBytes(path.string() + "-wal");
  const auto mainBytes = fileBytes(path);
  CommitWatcher watcher(path);
  const auto version = watcher.dataVersion();
  const auto writes = store.writeTransactionCount();
  for (int poll = 0; poll < 200; ++poll) {
    // "COINS" was never set, so each poll just returns the balance of 40, and the next line writes
    // back the value it has just read.
    ASSERT_EQ(store.moveInto("COINS", "coin"), 40);
    store.setInteger("coin", store.getInteger("coin", 0));
  }
  EXPECT_EQ(store.writeTransactionCount(), writes);
  EXPECT_EQ(watcher.dataVersion(), version);
  // Comparing bytes would also reveal a write that left every value the same.
  EXPECT_EQ(fileBytes(path.string() + "-wal"), walBytes);
  EXPECT_EQ(fileBytes(path), mainBytes);
}

// While the tool holds the write lock, a poll with nothing pending and a second launch on the same day
// are plain reads: they neither wait for the lock nor fail.
TEST(SqliteStore, CallsThatChangeNothingNeverTakeTheWriteLock) {
  TempDir dir;
  const auto path = dir / "progress.db";
  SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
  store.setInteger("coin", 40);
  // The counter is advanced for this date before the lock is taken, so the second call with the
  // same date has nothing to change.
  fairyday::advanceDailyCounter(store, 20261223);
  std::vector<std::string> errors;
  store.setErrorHandler([&](const std::string& message) { errors.push_back(message); });
  sqlite3* tool = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &tool), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything, and holds it until the
  // ROLLBACK.
  ASSERT_EQ(sqlite3_exec(tool, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(store.moveInto("COINS", "coin"), 40);
  store.setInteger("coin", 40);
  EXPECT_FALSE(fairyday::advanceDailyCounter(store, 20261223));
  EXPECT_EQ(store.add("COINS", 0), 0);
  sqlite3_exec(tool, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(tool);
  // The text after the expectation is evaluated only when it fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(SqliteStore, AnotherConnectionSeesEachCommitAtOnce) {
  TempDir dir;
  const auto path = dir / "progress.db";
  SqliteStore game(path, SqliteStore::OpenMode::CreateIfMissing);
  SqliteStore tool(path, SqliteStore::OpenMode::Existing);
  // The game's connection was opened before this credit, so it has to read the new amount from the
  // file. The tool then sees both sides of the move.
  tool.add("COINS", 50);
  EXPECT_EQ(game.moveInto("COINS", "coin"), 50);
  EXPECT_EQ(tool.find("COINS"), 0);
  EXPECT_EQ(tool.find("coin"), 50);
}

}  // namespace
