/*
 * Gives SqliteStore files that are damaged, belong to something else or cannot be used right now,
 * and checks that it refuses them with a StoreError naming the cause. One table of cases builds
 * bad files from a healthy store's bytes or from plain SQL; a second makes a good store unusable
 * through a lock, a full disk or a read-only mount. Both parameterised tests compare the file's
 * bytes before and after, and run the store tool on the same path, so class and tool must agree on
 * the wording. Separate tests cover what a killed writer leaves behind, which has to be recovered
 * before it is judged.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "FileBytes.h"
#include "RunStoreTool.h"
#include "TempDir.h"
#include "WriteLockHolder.h"
#include "store/SqliteStore.h"
#include "store/StoreError.h"

using fairyday::SqliteStore;
using fairyday::StoreError;

namespace {

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// A real store of several pages, closed, so that it is all in the main file.
std::string healthyStore(const TempDir& dir) {
  const auto path = dir / "healthy.db";
  {
    // The inner scope closes the store before its bytes are read below.
    SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
    store.update([](const SqliteStore::Reader&) {
      SqliteStore::Writes writes;
      // Enough rows to pass the four pages the test asks for; the damage cases write into the
      // third page and need others after it.
      for (int i = 0; i < 600; ++i) writes.emplace_back("item" + std::to_string(i), i);
      return writes;
    });
  }
  return fileBytes(path);
}

// Runs SQL through SQLite itself, past the checks of SqliteStore. A failed ASSERT here returns
// from this helper only, so the calling test runs on with the failure recorded.
void plainDatabase(const std::filesystem::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// A store the game made, with one more row put in past its value check.
void hostileValue(const std::filesystem::path& path, const std::string& row) {
  { SqliteStore(path, SqliteStore::OpenMode::CreateIfMissing).setInteger("level", 2); }
  plainDatabase(
      path,
      ("PRAGMA ignore_check_constraints = ON; INSERT OR REPLACE INTO progress VALUES (" + row + ")").c_str());
}

// One way to spoil a store file, with the words the refusal must contain.
struct CorruptCase {
  const char* name;
  // Writes the bad file at the given path; `healthy` is a good store's bytes to damage.
  std::function<void(const std::filesystem::path&, const std::string& healthy)> make;
  // Looked for anywhere in the message, both in the exception and in the tool's error output, so a
  // part of the full text is enough.
  const char* reason;
};

// Lets GoogleTest print a case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CorruptCase& c) { return out << c.name; }

// The offsets below are multiples of this and hit page starts only while stores use pages of this
// size. SQLite counts pages from 1, so offset 2 * kPage (8192) is the start of page 3.
constexpr std::size_t kPage = 4096;

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
const CorruptCase kCorruptCases[] = {
    {"RandomBytes", [](const auto& path, const auto&) { writeFile(path, randomBytes(8192, 1)); },
     "file is not a database"},
    {"ShortText", [](const auto& path, const auto&) { writeFile(path, "coin 100\n"); },
     "file is not a database"},
    {"OnlyPartOfTheHeader",
     [](const auto& path, const auto& healthy) { writeFile(path, healthy.substr(0, 60)); },
     "file is not a database"},
    {"HeaderThenRandomBytes",
     [](const auto& path, const auto& healthy) {
       // SQLite's file header is 100 bytes long, so the file still passes as a database and fails
       // only on its content. 100 + 8092 bytes make exactly two pages.
       writeFile(path, healthy.substr(0, 100) + randomBytes(8092, 2));
     },
     "is not a readable progress store"},
    {"TruncatedAtAPage",
     [](const auto& path, const auto& healthy) { writeFile(path, healthy.substr(0, 2 * kPage)); },
     "database is truncated"},
    {"TruncatedInsideAPage",
     [](const auto& path, const auto& healthy) { writeFile(path, healthy.substr(0, healthy.size() - 1000)); },
     "database is truncated"},
    {"DamagedTablePage",
     [](const auto& path, const auto& healthy) {
       std::string bytes = healthy;
       // Overwrites the first 64 bytes of page 3, its page header included. The file keeps its
       // length, so this cannot be taken for truncation.
       for (std::size_t i = 2 * kPage; i < 2 * kPage + 64; ++i) bytes[i] = static_cast<char>(0xff);
       writeFile(path, bytes);
     },
     "is not a readable progress store"},
    // A finding that SQLite's check gives under a heading line of its own.
    {"DamagedFreeSpaceOfAPage",
     [](const auto& path, const auto& healthy) {
       std::string bytes = healthy;
       // Bytes 1 and 2 of a table page hold the offset of its first free block, high byte first.
       // With 0x05 here the page claims free space at 1280 or later, while its rows stay
       // untouched.
       bytes[2 * kPage + 1] = 0x05;
       writeFile(path, bytes);
     },
     "database is damaged (Page 3: free space corruption)"},
    {"DamagedSchemaPage",
     [](const auto& path, const auto& healthy) {
       std::string bytes = healthy;
       // Starts behind the 100-byte file header, so the file is still recognised as SQLite, but
       // the schema stored in the rest of page 1 is gone.
       for (std::size_t i = 100; i < kPage; ++i) bytes[i] = static_cast<char>(0x5a);
       writeFile(path, bytes);
     },
     "is not a readable progress store"},
    {"AnotherProgramsDatabase",
     [](const auto& path, const auto&) {
       // WAL mode is recorded in the file and outlasts the connection. Opening such a file can
       // create -wal and -shm files, so this case also tests that a refusal leaves none behind.
       plainDatabase(path,
                     "PRAGMA journal_mode=WAL; CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT);"
                     "INSERT INTO notes(text) VALUES('hello');");
     },
     "database holds other data and no progress table"},
    {"ProgressTableOfAnotherShape",
     [](const auto& path, const auto&) {
       plainDatabase(
           path, "CREATE TABLE progress(name TEXT, amount REAL); INSERT INTO progress VALUES('coin', 1.5);");
     },
     "its progress table has other columns"},
    // The right columns without the value check would let values in that the game cannot read.
    {"ProgressTableWithoutItsValueCheck",
     [](const auto& path, const auto&) {
       // 4294967301 is 2^32 + 5 and would turn into 5 if it were cut to 32 bits.
       plainDatabase(
           path,
           "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
           "INSERT INTO progress VALUES ('coin', 4294967301), ('level', 'abc');");
     },
     "its progress table is defined differently"},
    {"ProgressTableWithRowids",
     [](const auto& path, const auto&) {
       // Columns and value check are as they should be; the missing WITHOUT ROWID is what must be
       // noticed.
       plainDatabase(path,
                     "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL CHECK "
                     "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))");
     },
     "its progress table is defined differently"},
    {"ProgressTableBesideAnotherTable",
     [](const auto& path, const auto&) {
       { SqliteStore(path, SqliteStore::OpenMode::CreateIfMissing).setInteger("coin", 5); }
       plainDatabase(path, "CREATE TABLE notes(text TEXT)");
     },
     "database holds other data besides its progress table"},
    {"ProgressTableWithATrigger",
     [](const auto& path, const auto&) {
       { SqliteStore(path, SqliteStore::OpenMode::CreateIfMissing).setInteger("coin", 5); }
       // The progress table itself is unchanged, so only a look at the rest of the schema finds
       // this. With the trigger in place, an UPDATE setting coin to 10 would leave 20.
       plainDatabase(path,
                     "CREATE TRIGGER doubled AFTER UPDATE ON progress BEGIN "
                     "UPDATE progress SET value = value * 2 WHERE key = 'coin' AND value < 1000; END");
     },
     "database holds other data besides its progress table"},
    // Values put in past the value check: each would fail every later write that reads it.
    {"TextValue", [](const auto& path, const auto&) { hostileValue(path, "'coin', 'abc'"); },
     "the value under \"coin\" is text, not a 32-bit integer"},
    {"RealValue", [](const auto& path, const auto&) { hostileValue(path, "'coin', 1.5"); },
     "the value under \"coin\" is a real number, not a 32-bit integer"},
    {"BlobValue", [](const auto& path, const auto&) { hostileValue(path, "'DBCOUNT', x'00ff'"); },
     "the value under \"DBCOUNT\" is a blob, not a 32-bit integer"},
    {"ValueOf2To40", [](const auto& path, const auto&) { hostileValue(path, "'coin', 1099511627776"); },
     "the value under \"coin\" (1099511627776) is outside the 32-bit range"},
    {"ValueJustBelow32Bits",
     [](const auto& path, const auto&) { hostileValue(path, "'COINS', -2147483649"); },
     "the value under \"COINS\" (-2147483649) is outside the 32-bit range"},
    {"BlobKey", [](const auto& path, const auto&) { hostileValue(path, "x'636f696e', 5"); },
     "a key is a blob, not text"},
};

// The plain TESTs below can share this name because the parameterised suite is registered with a
// prefix, as Cases/CorruptStore.
class CorruptStore : public testing::TestWithParam<CorruptCase> {};

// Makes one bad file, then tries it in all three open modes and through the tool. The file is
// compared once at the end, so a change made by any of these attempts shows up.
TEST_P(CorruptStore, IsReportedAndLeftExactlyAsItWas) {
  const CorruptCase& c = GetParam();
  TempDir dir;
  const std::string healthy = healthyStore(dir);
  // Guards the cases themselves: with a smaller store, the writes at page 3 could fall outside the
  // string and the cuts might remove nothing.
  ASSERT_GT(healthy.size(), 4 * kPage);
  const auto path = dir / "progress.db";
  c.make(path, healthy);
  const std::string before = fileBytes(path);
  const auto timeBefore = std::filesystem::last_write_time(path);
  ASSERT_FALSE(before.empty());

  // CreateIfMissing matters most here: it must not take a bad file for a missing one and start a
  // new store over it.
  for (const auto mode : {SqliteStore::OpenMode::Existing, SqliteStore::OpenMode::CreateIfMissing,
                          SqliteStore::OpenMode::ReadOnly}) {
    try {
      SqliteStore store(path, mode);
      ADD_FAILURE() << "opened " << c.name;
    } catch (const StoreError& error) {
      const std::string message = error.what();
      // rfind with position 0 matches only at the very start, so this tests for a prefix.
      EXPECT_EQ(message.rfind("store \"" + path.string() + "\" is not a readable progress store: ", 0), 0u)
          << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      // Empty brackets would mean that a message was built around a detail that was not there.
      EXPECT_EQ(message.find("()"), std::string::npos) << message;
    }
  }
  // An add would write if the store opened, so the tool has to refuse before it changes anything.
  const ProgramResult tool = runStoreTool({"--store", path.string(), "add", "COINS", "50"});
  EXPECT_EQ(tool.status, 2);
  EXPECT_NE(tool.err.find("is not a readable progress store"), std::string::npos) << tool.err;
  EXPECT_NE(tool.err.find(c.reason), std::string::npos) << tool.err;

  EXPECT_EQ(fileBytes(path), before);
  EXPECT_EQ(std::filesystem::last_write_time(path), timeBefore);
  // SQLite puts its log, shared memory and rollback journal beside the database under these names;
  // one left over would show that the refused file had been opened for more than a look.
  EXPECT_FALSE(std::filesystem::exists(path.string() + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(path.string() + "-shm"));
  EXPECT_FALSE(std::filesystem::exists(path.string() + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptStore, testing::ValuesIn(kCorruptCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(CorruptStore, AFolderIsNotAStore) {
  TempDir dir;
  std::filesystem::create_directory(dir / "progress.db");
  EXPECT_THROW(SqliteStore(dir / "progress.db", SqliteStore::OpenMode::CreateIfMissing), StoreError);
  // The folder must stay empty too: no store may be created inside it.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "progress.db"));
}

TEST(CorruptStore, APathThatCannotBeOpenedIsReportedWithItsCause) {
  TempDir dir;
  writeFile(dir / "file", "x");
  // The parent of this path is a regular file, so the system's own error is "Not a directory", and
  // the message must pass it on.
  const auto path = dir / "file/progress.db";
  try {
    SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
    ADD_FAILURE() << "opened a store inside a file";
  } catch (const StoreError& error) {
    EXPECT_EQ(
        std::string(error.what()),
        "store \"" + path.string() + "\" is not a readable progress store: cannot open it: Not a directory");
  }
}

TEST(CorruptStore, AnUnreadableFileIsReportedWithItsCause) {
  // Permission bits do not stop root, so the open would succeed there.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  const auto path = dir / "progress.db";
  { SqliteStore(path, SqliteStore::OpenMode::CreateIfMissing).setInteger("coin", 1); }
  std::filesystem::permissions(path, std::filesystem::perms::none);
  try {
    SqliteStore store(path, SqliteStore::OpenMode::Existing);
    ADD_FAILURE() << "opened an unreadable file";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos) << error.what();
  }
}

// A store with a log that still holds commits is healthy: opening it takes them up.
TEST(CorruptStore, ALogLeftByAKilledProcessIsNotDamage) {
  TempDir dir;
  const auto path = dir / "progress.db";
  const auto copy = dir / "copy.db";
  // Stays open until the end of the test: closing the last connection would move the log into the
  // main file and delete it.
  SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
  store.setInteger("coin", 77);
  std::filesystem::copy_file(path, copy);
  // The log must be named after the copy, or SQLite would not find it. Main file and log together
  // are what a killed process leaves.
  std::filesystem::copy_file(path.string() + "-wal", copy.string() + "-wal");
  EXPECT_EQ(SqliteStore(copy, SqliteStore::OpenMode::Existing).getInteger("coin", 0), 77);
}

// Runs `statement` (with ?N replaced by 0, 1, 2...) in one transaction that is never finished: the
// writer dies with a hot journal left beside the file.
void dieInsideATransaction(const std::filesystem::path& path, const std::string& statement) {
  // A rollback journal exists only outside WAL mode, and the mode is kept in the file, so it is
  // switched before the child opens it.
  plainDatabase(path, "PRAGMA journal_mode=DELETE");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child opens its own connection, as a SQLite connection must not be carried across a
    // fork.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // With room for a single page in the cache, SQLite has to write changed pages to the main file
    // before any commit. That makes the journal hot: the file cannot be used until it is rolled
    // back.
    sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < 2000; ++i) {
      std::string sql = statement;
      // Replaces each ?N in turn: for i = 7, ('item?N', ?N) becomes ('item7', 7). The loop ends
      // because the digits put in never contain ?N.
      for (auto at = sql.find("?N"); at != std::string::npos; at = sql.find("?N")) {
        sql.replace(at, 2, std::to_string(i));
      }
      // _exit skips the destructors and test reporting copied from the parent, and leaves the
      // transaction open. The status tells the parent what happened: 2 for a failed statement, 1
      // for no journal, 0 for success.
      if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(2);
    }
    ::_exit(std::filesystem::exists(path.string() + "-journal") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no hot journal was left";
}

// A read-only check cannot roll back a killed writer's half-done transaction; SQLite's own recovery
// does, and the check runs on the result.
TEST(CorruptStore, AHalfDoneTransactionOfAKilledWriterIsRolledBackAndChecked) {
  TempDir dir;
  const auto store = dir / "progress.db";
  { SqliteStore(store, SqliteStore::OpenMode::CreateIfMissing).setInteger("coin", 40); }
  dieInsideATransaction(store, "INSERT INTO progress VALUES ('item?N', ?N)");
  // None of the 2000 unfinished rows may remain, only the value committed before them.
  EXPECT_EQ(SqliteStore(store, SqliteStore::OpenMode::Existing).entries(),
            (std::vector<SqliteStore::Entry>{{"coin", 40}}));
  EXPECT_FALSE(std::filesystem::exists(store.string() + "-journal"));

  const auto foreign = dir / "notes.db";
  plainDatabase(foreign, "CREATE TABLE notes(text TEXT)");
  // hex(zeroblob(300)) adds 600 characters to each row, so the transaction far outgrows the cache.
  dieInsideATransaction(foreign, "INSERT INTO notes VALUES ('note ?N' || hex(zeroblob(300)))");
  try {
    // Recovery alone must not make the file acceptable: after the rollback it is still another
    // program's database.
    SqliteStore opened(foreign, SqliteStore::OpenMode::Existing);
    ADD_FAILURE() << "opened another program's database";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("holds other data"), std::string::npos) << error.what();
  }
}

}  // namespace

namespace {

// A small file system of its own at `at`, so that a disk can be full or read-only; mounting needs root,
// so elsewhere the cases are skipped.
class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path at) : at_(std::move(at)) {
    std::filesystem::create_directory(at_);
    // Failure is not an error here: mounted_ stays false and the test skips itself.
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=256k") == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH takes the mount out of the folder tree even if something still has a file open on
    // it, so the temporary folder can be removed.
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  // A copy would unmount the same place a second time.
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  void fill() const {
    // Writes block by block and flushes each one, so that a full disk shows up as a stream error,
    // which ends the loop.
    std::ofstream out(at_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size())) out.flush();
  }
  bool makeReadOnly() const {
    // Remounting read-only fails while a file on the disk is open for writing, so the store has to
    // be closed first.
    return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
  }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
};

struct UnusableCase {
  const char* name;
  enum { Locked, FullDisk, ReadOnlyMedium } condition;
  // Must follow directly after "cannot be used: " in the message; more text may come behind it.
  const char* cause;
};

std::ostream& operator<<(std::ostream& out, const UnusableCase& c) { return out << c.name; }

class UnusableStore : public testing::TestWithParam<UnusableCase> {};

// A good store that cannot be used here and now is refused with the real cause, never as a bad store.
TEST_P(UnusableStore, IsRefusedWithTheRealCauseAndKept) {
  const UnusableCase& c = GetParam();
  TempDir dir;
  // Declared after `dir`, so it is destroyed first and unmounted before the folder around it is
  // removed.
  SmallDisk disk(dir / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small disk here";
  const auto path = dir / "disk/progress.db";
  { SqliteStore(path, SqliteStore::OpenMode::CreateIfMissing).setInteger("coin", 5); }
  const std::string before = fileBytes(path);
  // Optional, because only one case takes the lock and it has to be released before the end of the
  // test.
  std::optional<WriteLockHolder> holder;
  if (c.condition == UnusableCase::Locked) {
    holder.emplace(path, WriteLockHolder::Hold::Everything);
  } else if (c.condition == UnusableCase::FullDisk) {
    disk.fill();
  } else {
    ASSERT_TRUE(disk.makeReadOnly());
  }
  const std::string expected = "store \"" + path.string() + "\" cannot be used: " + c.cause;
  try {
    SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
    ADD_FAILURE() << "opened the store";
  } catch (const StoreError& error) {
    // Compares the start of the message only, so further detail after the cause is allowed.
    EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
  }
  const ProgramResult tool = runStoreTool({"--store", path.string(), "add", "coin", "1"});
  EXPECT_EQ(tool.status, 2);
  // The tool puts its own name in front and must then give the same words as the exception.
  EXPECT_EQ(tool.err.rfind("fairyday-store: " + expected, 0), 0u) << tool.err;
  // The locked case is left out because the holder still has the store at this point.
  if (c.condition != UnusableCase::Locked) {
    // Nothing is left beside it, and it can still be read.
    EXPECT_FALSE(std::filesystem::exists(path.string() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(path.string() + "-shm"));
    // Reading needs no free space and no write access, so the value stored at the start must come
    // back on a full or read-only disk.
    const ProgramResult get = runStoreTool({"--store", path.string(), "get", "coin"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "5\n");
  }
  // Lets go of the lock first, so that the comparison sees the file as it stands once nobody holds
  // it.
  holder.reset();
  EXPECT_EQ(fileBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableStore,
                         testing::Values(UnusableCase{"Locked", UnusableCase::Locked,
                                                      "another program holds it locked"},
                                         UnusableCase{"FullDisk", UnusableCase::FullDisk, "the disk is full"},
                                         UnusableCase{"ReadOnlyMedium", UnusableCase::ReadOnlyMedium,
                                                      "it is on a read-only medium"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
