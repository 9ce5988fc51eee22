// Hostile store files and flags, against the real game program and the store tool: each is refused
// before anything runs, with status 2 and its cause, and the folder is left exactly as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "TempDir.h"
#include "store/SqliteStore.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;
using fairyday::SqliteStore;

namespace {

// Must stay equal to the ids spelled out in the setpriv arguments below.
constexpr uid_t kNobody = 65534;

// Every entry of the folder by name: its kind, and a regular file's bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  // Sorted by name, so two snapshots compare equal whatever order the folder is listed in.
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // lstat describes a symlink itself, so a dangling one is recorded instead of failing.
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    std::string& what = out[entry.path().filename().string()];
    what = std::to_string(info.st_mode) + " ";
    // Only regular files are opened: reading a named pipe would block until something wrote to it.
    // The mode recorded above holds the type and permission bits, so a changed permission shows up
    // as well.
    if (S_ISREG(info.st_mode)) what += fileBytes(entry.path());
    if (S_ISDIR(info.st_mode))
      for (const auto& [name, inner] : snapshot(entry.path())) what += name + "=" + inner + ";";
  }
  return out;
}

// As root, runs the program as nobody (setpriv); as any other user, as that user. Nothing when root
// cannot drop to nobody here.
std::optional<test::Finished> runAsAnotherUser(const std::string& program, std::vector<std::string> args,
                                               const fs::path& dir) {
  const test::Environment environment = {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}, {"SDL_AUDIODRIVER", "dummy"}};
  // Without root there is nothing to drop, and file permissions already bind the current user.
  if (::geteuid() != 0) return test::runProgram(program, args, dir, environment, 30);
  const std::vector<std::string> drop = {"--reuid=65534", "--regid=65534", "--clear-groups"};
  // A trial run of /bin/true finds out whether the drop works here, so that a failing setpriv is
  // not mistaken for the tested program's own status.
  std::vector<std::string> check = drop;
  check.push_back("/bin/true");
  if (test::runProgram("/usr/bin/setpriv", check).status != 0) return std::nullopt;
  // The program goes in front first and the setpriv options in front of that, which gives:
  // --reuid, --regid, --clear-groups, program, its own arguments.
  args.insert(args.begin(), program);
  args.insert(args.begin(), drop.begin(), drop.end());
  return test::runProgram("/usr/bin/setpriv", args, dir, environment, 30);
}

struct Hostile {
  const char* name;
  // Makes the hostile thing in the folder, where "progress.db" is a store holding coin 5.
  std::function<void(const fs::path& dir)> make;
  // Starts with --store and its value in each row; the tool runs take the value from index 1.
  std::vector<std::string> flags;  // the game's, after --headless --until 1
  // Looked for as a part of the error output, so a row may give just the telling piece of the
  // message.
  const char* cause;
  // The store tool's commands that meet the same cause, on the --store of `flags`.
  std::vector<std::vector<std::string>> tool = {};
  bool anotherUser = false;  // not root, who may write what is read-only
};

std::ostream& operator<<(std::ostream& out, const Hostile& h) { return out << h.name; }

// The connection is closed on return, before a row replaces the file or changes its permissions.
void storeWithCoins(const fs::path& path) {
  SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
  store.setInteger("coin", 5);
}

// A read and a write, for causes that stop both. The read-only rows list just a write, because
// reading such a store still works.
const std::vector<std::vector<std::string>> kGetAndAdd = {{"get", "coin"}, {"add", "coin", "1"}};

// The trace rows aim --trace at the store's own file, at its journal names, or at the same file by
// another path: "same.db" shares its inode, and "sub/../progress.db" resolves back to it.
// Comparing path strings alone would miss those last two.
const Hostile kHostile[] = {
    {"NamedPipe",
     [](const fs::path& dir) {
       // mkfifo fails on a name that is taken, so the store has to go first.
       fs::remove(dir / "progress.db");
       ::mkfifo((dir / "progress.db").c_str(), 0600);
     },
     {"--store", "progress.db"},
     "it is a named pipe (FIFO), not a regular file",
     kGetAndAdd},
    {"DanglingSymlink",
     [](const fs::path& dir) {
       fs::remove(dir / "progress.db");
       // A relative target is resolved from the link's own folder, where no "nowhere.db" exists.
       fs::create_symlink("nowhere.db", dir / "progress.db");
     },
     {"--store", "progress.db"},
     "it is a symlink to \"nowhere.db\", which does not exist",
     kGetAndAdd},
    {"Folder",
     [](const fs::path& dir) {
       fs::remove(dir / "progress.db");
       fs::create_directory(dir / "progress.db");
     },
     {"--store", "progress.db"},
     "it is a folder, not a regular file",
     kGetAndAdd},
    {"ReadOnlyFile",
     [](const fs::path& dir) { fs::permissions(dir / "progress.db", fs::perms(0444)); },
     {"--store", "progress.db"},
     "it may not be written (Permission denied)",
     {{"add", "coin", "1"}},
     true},
    {"ReadOnlyFolder",
     [](const fs::path& dir) {
       fs::create_directory(dir / "shelf");
       // The move comes before the folder loses its write permission, since renaming into it needs
       // that. The file keeps its own owner and mode, so the folder is the only obstacle.
       fs::rename(dir / "progress.db", dir / "shelf/progress.db");
       ::chown((dir / "shelf").c_str(), 0, 0);
       fs::permissions(dir / "shelf", fs::perms(0555));
     },
     {"--store", "shelf/progress.db"},
     "its folder may not be written (Permission denied)",
     {{"set", "coin", "1"}},
     true},
    {"TraceOnTheStore",
     [](const fs::path&) {},
     {"--store", "progress.db", "--trace", "progress.db"},
     "cannot write the trace to progress.db: it is the progress store"},
    {"TraceOnItsLog",
     [](const fs::path&) {},
     {"--store", "progress.db", "--trace", "progress.db-wal"},
     "cannot write the trace to progress.db-wal: it is the progress store"},
    {"TraceOnItsRollbackJournal",
     [](const fs::path&) {},
     {"--store", "progress.db", "--trace", "progress.db-journal"},
     "it is the progress store"},
    {"TraceOnAHardLink",
     [](const fs::path& dir) { fs::create_hard_link(dir / "progress.db", dir / "same.db"); },
     {"--store", "progress.db", "--trace", "same.db"},
     "cannot write the trace to same.db: it is the progress store"},
    {"TraceOnTheStoreByAnotherName",
     [](const fs::path& dir) { fs::create_directory(dir / "sub"); },
     {"--store", "progress.db", "--trace", "sub/../progress.db"},
     "it is the progress store"},
    {"EmptyStore", [](const fs::path&) {}, {"--store", ""}, "--store needs a value, got an empty one"},
    {"EmptyTrace",
     [](const fs::path&) {},
     {"--store", "progress.db", "--trace="},
     "--trace needs a value, got an empty one"},
    {"EmptyStart",
     [](const fs::path&) {},
     {"--store", "progress.db", "--start", ""},
     "--start needs a value, got an empty one"},
};

class HostileStore : public testing::TestWithParam<Hostile> {};

TEST_P(HostileStore, IsRefusedWithItsCauseAndLeavesEverythingAsItWas) {
  const Hostile& h = GetParam();
  TempDir temp;
  const fs::path& dir = temp.path();
  // The order matters: the store is made and handed over first, then the row alters or replaces
  // it, and the snapshot is taken last so that it holds the hostile state.
  storeWithCoins(dir / "progress.db");
  // Another user needs the way in, and the store for its own.
  ::chown(dir.c_str(), kNobody, kNobody);
  ::chown((dir / "progress.db").c_str(), kNobody, kNobody);
  h.make(dir);
  const auto before = snapshot(dir);
  // Empty only when the row asks for another user and root cannot become nobody.
  auto run = [&](const std::string& program, const std::vector<std::string>& args) {
    if (h.anotherUser) return runAsAnotherUser(program, args, dir);
    return std::optional(test::runProgram(
        program, args, dir, {{"FAIRYDAY_ASSETS", FAIRYDAY_PACK}, {"SDL_AUDIODRIVER", "dummy"}}, 30));
  };

  // For TraceOnTheStore the full line is: --headless --until 1 --store progress.db --trace
  // progress.db.
  std::vector<std::string> args = {"--headless", "--until", "1"};
  args.insert(args.end(), h.flags.begin(), h.flags.end());
  const auto game = run(FAIRYDAY_PROGRAM, args);
  if (!game) GTEST_SKIP() << "root cannot run as nobody here";
  EXPECT_EQ(game->status, 2) << game->err;
  EXPECT_NE(game->err.find(h.cause), std::string::npos) << game->err;
  // Rows without tool commands end with the game run. The others repeat the check on the same
  // folder, so a command also meets whatever the runs before it left.
  for (const auto& command : h.tool) {
    std::vector<std::string> toolArgs = {"--store", h.flags[1]};
    toolArgs.insert(toolArgs.end(), command.begin(), command.end());
    const auto tool = run(FAIRYDAY_STORE_TOOL, toolArgs);
    EXPECT_EQ(tool->status, 2) << command[0] << ": " << tool->err;
    EXPECT_NE(tool->err.find(h.cause), std::string::npos) << command[0] << ": " << tool->err;
  }
  // Compared after the last run: a new journal file, a changed byte or a changed mode from the
  // game or the tool fails here.
  EXPECT_EQ(snapshot(dir), before);
}

// GoogleTest builds test names from these, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HostileStore, testing::ValuesIn(kHostile),
                         [](const auto& test) { return std::string(test.param.name); });

// What may be read but not written is still read, with nothing made beside it.
TEST(HostileStore, AReadOnlyStoreInAReadOnlyFolderIsStillReadByTheTool) {
  TempDir temp;
  const fs::path& dir = temp.path();
  fs::create_directory(dir / "shelf");
  storeWithCoins(dir / "shelf/progress.db");
  // Permissions are tightened only after the store is written, the file before its folder. The
  // outer folder is opened to 0755 so that nobody can pass through it to the shelf.
  fs::permissions(dir / "shelf/progress.db", fs::perms(0444));
  fs::permissions(dir / "shelf", fs::perms(0555));
  fs::permissions(dir, fs::perms(0755));
  const auto before = snapshot(dir / "shelf");
  const auto tool = runAsAnotherUser(FAIRYDAY_STORE_TOOL, {"--store", "shelf/progress.db", "list"}, dir);
  if (!tool) GTEST_SKIP() << "root cannot run as nobody here";
  EXPECT_EQ(tool->status, 0) << tool->err;
  // The exact output, so an added warning or a second key would fail as well.
  EXPECT_EQ(tool->out, "coin 5\n");
  // SQLite may create journal files beside a database even for reading; the equal snapshots show
  // that none remained.
  EXPECT_EQ(snapshot(dir / "shelf"), before);
}

}  // namespace
