/*
 * Exercises the store command line tool from the outside, checking exit status, standard output,
 * standard error and the file left on disk. The fixture gives each test a fresh temporary folder
 * and prefixes commands with a store path inside it; tests of the option itself, the help and the
 * default location call the runner directly. Several tests reopen the file through SqliteStore, so
 * the tool and the store class are checked against each other and not only the tool against
 * itself. One table drives the error cases, which share a seeded store that must come out
 * unchanged byte for byte.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "FileBytes.h"
#include "RunStoreTool.h"
#include "TempDir.h"
#include "store/SqliteStore.h"

using fairyday::SqliteStore;

namespace {

class StoreTool : public testing::Test {
 protected:
  // Puts the option before the command, where the tool expects it. The path is read at each call,
  // so a test can assign `path` first and send its later commands to another file.
  ProgramResult tool(std::vector<std::string> args) {
    args.insert(args.begin(), {"--store", path.string()});
    return runStoreTool(args);
  }
  TempDir dir;
  // Must stay declared after `dir`: members are initialised in declaration order, and this one is
  // built from the folder. The file itself does not exist until a command creates it.
  std::filesystem::path path = dir / "progress.db";
};

TEST_F(StoreTool, GetSetAddList) {
  EXPECT_EQ(tool({"set", "coin", "250"}).status, 0);
  const ProgramResult got = tool({"get", "coin"});
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, "250\n");
  EXPECT_EQ(got.err, "");
  // A known key that was never written reads as 0 with no error, while a name outside the known
  // set is refused, as the UnknownKey cases show.
  EXPECT_EQ(tool({"get", "remove_ads"}).out, "0\n");
  EXPECT_EQ(tool({"add", "COINS", "50"}).out, "50\n");
  EXPECT_EQ(tool({"add", "coin", "-70"}).out, "180\n");
  EXPECT_EQ(tool({"set", "level", "-2147483648"}).status, 0);
  EXPECT_EQ(tool({"set", "DAY", "2147483647"}).status, 0);
  EXPECT_EQ(tool({"set", "dress61", "1"}).status, 0);
  const ProgramResult listed = tool({"list"});
  EXPECT_EQ(listed.status, 0);
  // Keys come out in byte order, capitals before small letters. The earlier read of remove_ads
  // left no entry behind.
  EXPECT_EQ(listed.out, "COINS 50\nDAY 2147483647\ncoin 180\ndress61 1\nlevel -2147483648\n");
  // The game reads what the tool wrote.
  SqliteStore store(path, SqliteStore::OpenMode::Existing);
  // The pending 50 is added to the 180 left in coin (250 - 70), and the new total 230 is returned.
  EXPECT_EQ(store.moveInto("COINS", "coin"), 230);
}

TEST_F(StoreTool, SetAndAddCreateAnOwnerOnlyStore) {
  // Neither `new` nor `folder` exists yet, so the tool has to create both parents as well as the
  // file.
  path = dir / "new/folder/progress.db";
  EXPECT_EQ(tool({"add", "COINS", "50"}).status, 0);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(SqliteStore(path, SqliteStore::OpenMode::Existing).find("COINS"), 50);
}

TEST_F(StoreTool, HelpPrintsTheUsage) {
  for (const char* flag : {"--help", "-h"}) {
    const ProgramResult result = runStoreTool({flag});
    EXPECT_EQ(result.status, 0);
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(result.out.rfind("usage: fairyday-store [--store PATH] COMMAND\n", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("add KEY N"), std::string::npos);
  }
}

TEST_F(StoreTool, TheGrownUpsSettingsTakeTheirWholeRange) {
  // Only the first element names its type; the braced ones after it are converted to that same
  // tuple.
  for (const auto& [key, lowest, highest] : {std::tuple{"vol_music", 0, 100},
                                             {"vol_effects", 0, 100},
                                             {"vol_voice", 0, 100},
                                             {"play_limit", 0, 600}}) {
    ASSERT_EQ(tool({"set", key, std::to_string(lowest)}).status, 0) << key;
    // Adding the highest value lands exactly on the upper limit only because the lowest, just
    // stored, is 0.
    EXPECT_EQ(tool({"add", key, std::to_string(highest)}).out, std::to_string(highest) + "\n") << key;
    EXPECT_EQ(tool({"get", key}).out, std::to_string(highest) + "\n") << key;
  }
}

struct ErrorCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  std::vector<std::string> args;  // after --store PATH
  const char* message;
};

// Lets GoogleTest print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.name; }

class StoreToolError : public StoreTool, public testing::WithParamInterface<ErrorCase> {};

TEST_P(StoreToolError, ExitsWithStatusTwoAndSaysWhy) {
  const ErrorCase& c = GetParam();
  // Both keys sit at the ends of the 32-bit range, so adding 1 to coin or -1 to DAY already leaves
  // it.
  ASSERT_EQ(tool({"set", "coin", "2147483647"}).status, 0);
  ASSERT_EQ(tool({"set", "DAY", "-2147483648"}).status, 0);
  const std::string before = fileBytes(path);
  const ProgramResult result = tool(c.args);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.rfind("fairyday-store: ", 0), 0u) << result.err;
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  // Compared before the list command below opens the store again, so a difference can only come
  // from the refused command.
  EXPECT_EQ(fileBytes(path), before);
  EXPECT_EQ(tool({"list"}).out, "DAY -2147483648\ncoin 2147483647\n");
}

// The add cases rely on the values seeded by the test: coin 2147483647 plus -2147483648 gives -1,
// which fits 32 bits but is below 0. Keys not seeded start from 0, so adding 120 to vol_effects is
// reported as 120.
const ErrorCase kErrorCases[] = {
    {"NoCommand", {}, "no command given"},
    {"UnknownCommand", {"remove", "coin"}, "unknown command \"remove\""},
    {"UnknownOption", {"--force", "get", "coin"}, "unknown option --force"},
    {"GetWithoutKey", {"get"}, "get needs a key"},
    {"SetWithoutValue", {"set", "coin"}, "set needs a key and a value"},
    {"AddWithoutAnything", {"add"}, "add needs a key and a value"},
    {"TooManyArguments", {"get", "coin", "level"}, "too many arguments for get"},
    {"ListWithArguments", {"list", "coin"}, "too many arguments for list"},
    {"EmptyKey", {"set", "", "1"}, "a key cannot be empty"},
    {"KeyOver64Bytes", {"set", std::string(65, 'k'), "1"}, "is longer than 64 bytes"},
    {"KeyWithASpace", {"set", "my coin", "1"}, "printable ASCII"},
    {"KeyWithAControlCharacter", {"get", "coin\n"}, "printable ASCII"},
    {"KeyWithNonAsciiLetters", {"set", "caf\xc3\xa9", "1"}, "printable ASCII"},
    {"ValueWithText", {"set", "coin", "12x"}, "\"12x\" is not a 32-bit integer"},
    {"EmptyValue", {"set", "coin", ""}, "\"\" is not a 32-bit integer"},
    {"ValueWithSpace", {"add", "coin", " 5"}, "is not a 32-bit integer"},
    {"HexValue", {"set", "coin", "0x10"}, "is not a 32-bit integer"},
    {"FractionValue", {"set", "coin", "1.5"}, "is not a 32-bit integer"},
    {"ValueAbove32Bits", {"set", "coin", "2147483648"}, "\"2147483648\" is not a 32-bit integer"},
    {"ValueBelow32Bits", {"set", "coin", "-2147483649"}, "is not a 32-bit integer"},
    {"AddOverflows", {"add", "coin", "1"}, "adding 1 to \"coin\" would leave the 32-bit range"},
    {"AddUnderflows", {"add", "DAY", "-1"}, "adding -1 to \"DAY\" would leave the 32-bit range"},
    {"UnknownKey", {"set", "remove_add", "1"}, "unknown key \"remove_add\""},
    {"UnknownKeyRead", {"get", "coins"}, "unknown key \"coins\""},
    {"ItemSlotPastTheLast", {"set", "hairs7", "1"}, "unknown key \"hairs7\""},
    {"NegativeCredit", {"add", "COINS", "-500"}, "a credit through \"COINS\" cannot be negative"},
    {"NegativeCoins", {"set", "coin", "-5"}, "\"coin\" cannot be negative"},
    {"NegativePendingCoins", {"set", "COINS", "-5"}, "\"COINS\" cannot be negative"},
    {"CoinsTakenBelowZero",
     {"add", "coin", "-2147483648"},
     "adding -2147483648 to \"coin\" would take it below 0"},
    {"VolumeAboveFull", {"set", "vol_music", "101"}, "\"vol_music\" holds 0 to 100, not 101"},
    {"VolumeBelowSilent", {"set", "vol_voice", "-10"}, "\"vol_voice\" holds 0 to 100, not -10"},
    {"VolumeAddedPastFull", {"add", "vol_effects", "120"}, "\"vol_effects\" holds 0 to 100, not 120"},
    {"LimitPastTenHours", {"set", "play_limit", "601"}, "\"play_limit\" holds 0 to 600, not 601"},
    {"NegativeLimit", {"add", "play_limit", "-1"}, "\"play_limit\" holds 0 to 600, not -1"},
    {"PlayTimePastADay", {"set", "play_time", "86401"}, "\"play_time\" holds 0 to 86400, not 86401"},
    {"AVolumeOfAnotherName", {"set", "vol_master", "50"}, "unknown key \"vol_master\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, StoreToolError, testing::ValuesIn(kErrorCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoreTool, StoreOptionNeedsAPath) {
  const ProgramResult result = runStoreTool({"--store"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--store needs a path"), std::string::npos) << result.err;
}

TEST_F(StoreTool, GetAndListNeedAnExistingStoreAndCreateNothing) {
  for (const char* command : {"get", "list"}) {
    std::vector<std::string> args{command};
    // Without a key, get would fail on its arguments and the missing store would never be
    // reported.
    if (args[0] == "get") args.push_back("coin");
    const ProgramResult result = tool(args);
    EXPECT_EQ(result.status, 2) << command;
    EXPECT_EQ(result.err, "fairyday-store: store \"" + path.string() + "\" does not exist\n");
  }
  // Looks at the whole folder, so a leftover journal or an empty database file would fail too.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(StoreTool, ACorruptStoreIsReportedAndKept) {
  writeFile(path, "these are not the coins you are looking for\n");
  // Includes set, because a command that may create a store must not replace a file it cannot
  // read.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"get", "coin"}, {"set", "coin", "5"}, {"list"}}) {
    const ProgramResult result = tool(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "fairyday-store: store \"" + path.string() +
                              "\" is not a readable progress store: file is not a database\n");
  }
  EXPECT_EQ(fileBytes(path), "these are not the coins you are looking for\n");
}

TEST_F(StoreTool, DefaultStoreIsInTheUsersDataFolder) {
  const auto xdg = dir / "xdg";
  const auto home = dir / "home";
  EXPECT_EQ(
      runStoreTool({"set", "coin", "1"}, {{"XDG_DATA_HOME", xdg.string()}, {"HOME", home.string()}}).status,
      0);
  EXPECT_TRUE(std::filesystem::exists(xdg / "fairyday/progress.db"));
  // Without XDG_DATA_HOME, or with a relative one, the store lives under HOME.
  EXPECT_EQ(
      runStoreTool({"set", "coin", "2"}, {{"XDG_DATA_HOME", std::nullopt}, {"HOME", home.string()}}).status,
      0);
  // Reading back 2, not 1, shows that the relative folder was ignored in favour of HOME.
  EXPECT_EQ(runStoreTool({"get", "coin"}, {{"XDG_DATA_HOME", "relative"}, {"HOME", home.string()}}).out,
            "2\n");
  EXPECT_EQ(
      SqliteStore(home / ".local/share/fairyday/progress.db", SqliteStore::OpenMode::Existing).find("coin"),
      2);
  // The first store still holds 1, so the writes under HOME went to a separate file.
  EXPECT_EQ(runStoreTool({"get", "coin"}, {{"XDG_DATA_HOME", xdg.string()}}).out, "1\n");
  // The path may also be joined to the option with an equals sign; the next line reads the same
  // file through the two-argument form.
  EXPECT_EQ(runStoreTool({"--store=" + path.string(), "set", "coin", "3"}).status, 0);
  EXPECT_EQ(tool({"get", "coin"}).out, "3\n");
}

// The game holds the write lock for a moment; the tool waits for it instead of failing.
TEST_F(StoreTool, WaitsWhileTheGameIsWriting) {
  // Creates the row first, since the UPDATE below would otherwise match nothing and leave no 7 to
  // add to.
  ASSERT_EQ(tool({"set", "COINS", "0"}).status, 0);
  sqlite3* game = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &game), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(game, "BEGIN IMMEDIATE; UPDATE progress SET value = 7 WHERE key = 'COINS'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  // Needs its own thread, because the call blocks until the tool exits and the lock is released
  // from this one.
  auto credit = std::async(std::launch::async, [&] { return tool({"add", "COINS", "50"}); });
  // Still running after 300 ms means the tool neither failed at once nor wrote past the lock.
  EXPECT_EQ(credit.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  ASSERT_EQ(sqlite3_exec(game, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(game);
  const ProgramResult result = credit.get();
  EXPECT_EQ(result.status, 0) << result.err;
  // 7 + 50: the tool read the value after the commit. A sum based on the old 0 would print 50 and
  // lose the game's write.
  EXPECT_EQ(result.out, "57\n");
}

}  // namespace
