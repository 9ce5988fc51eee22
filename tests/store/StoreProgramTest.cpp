// The real game program over a store file: another program holding its write lock, a credit that does
// not fit. What the trace says, what the file holds and the exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RunStoreTool.h"
#include "TempDir.h"
#include "WriteLockHolder.h"
#include "store/SqliteStore.h"
#include "tests/host/MiniJson.h"
#include "tests/support/RunProgram.h"

using fairyday::SqliteStore;

namespace {

// The game started headless with its trace on a pipe, read line by line while it runs.
class RunningGame {
 public:
  RunningGame(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::setenv("FAIRYDAY_ASSETS", FAIRYDAY_PACK, 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv{const_cast<char*>(FAIRYDAY_PROGRAM)};
      for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(FAIRYDAY_PROGRAM, argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = ::fdopen(fds[0], "r");
  }
  ~RunningGame() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  // Reads trace lines until `until` holds for one (true) or the trace ends (false).
  bool readUntil(const std::function<bool(const test::Json&)>& until) {
    char* line = nullptr;
    std::size_t size = 0;
    bool found = false;
    while (!found && ::getline(&line, &size, out_) > 0) {
      trace.push_back(test::Json::parse(line));
      found = until(trace.back());
    }
    std::free(line);
    return found;
  }
  // Reads the rest of the trace and returns the exit status.
  int wait() {
    readUntil([](const test::Json&) { return false; });
    if (out_) std::fclose(out_);
    out_ = nullptr;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<test::Json> named(const std::string& ev) const {
    std::vector<test::Json> out;
    for (const auto& e : trace)
      if (e["ev"].s == ev) out.push_back(e);
    return out;
  }
  std::vector<std::string> writes() const {
    std::vector<std::string> out;
    for (const auto& e : named("store")) out.push_back(e["key"].s + "=" + std::to_string(int(e["value"].n)));
    return out;
  }

  std::vector<test::Json> trace;

 private:
  pid_t pid_ = -1;
  std::FILE* out_ = nullptr;
};

void seedStore(const std::filesystem::path& path, const SqliteStore::Writes& values) {
  SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
  store.update([&](const SqliteStore::Reader&) { return values; });
}

// Claims the bonus at 0.5 s and ends at `quitAt` game seconds.
std::vector<std::string> claimArgs(const TempDir& dir, double quitAt) {
  std::ofstream(dir / "claim.txt") << "at 0.5 tap 520 148\nat " << quitAt << " quit\n";
  return {"--headless", "--store",   "progress.db", "--start", "Scene_DailyBonus",
          "--script",   "claim.txt", "--trace",     "-"};
}

bool isClick(const test::Json& e) { return e["ev"].s == "sound" && e["file"].s == "m_click.mp3"; }

TEST(StoreProgram, AClaimWhileAnotherProgramHoldsTheStoreIsCommittedOnceItIsFree) {
  TempDir dir;
  seedStore(dir / "progress.db", {{"coin", 10}});
  WriteLockHolder lock(dir / "progress.db");
  RunningGame game(dir.path(), claimArgs(dir, 20));
  ASSERT_TRUE(game.readUntil(isClick)) << "no claim";
  const double claimedAt = game.trace.back()["t"].n;
  // The game goes on while its writes wait.
  ASSERT_TRUE(game.readUntil([&](const test::Json& e) { return e["t"].n > claimedAt + 2; }));
  EXPECT_TRUE(game.writes().empty());
  lock.release();

  EXPECT_EQ(game.wait(), 0);
  EXPECT_EQ(game.writes(), (std::vector<std::string>{"DBCOUNT=0", "ARRVAL=1", "DAY=1", "coin=110"}));
  const auto stored = game.named("store");
  ASSERT_FALSE(stored.empty());
  EXPECT_LT(stored.front()["t"].n, 20) << "committed only at the end, not as soon as the store was free";
  EXPECT_TRUE(game.named("error").empty());
  EXPECT_EQ(SqliteStore(dir / "progress.db", SqliteStore::OpenMode::Existing).entries(),
            (std::vector<SqliteStore::Entry>{{"ARRVAL", 1}, {"DAY", 1}, {"DBCOUNT", 0}, {"coin", 110}}));
}

TEST(StoreProgram, AClaimThatCannotBeCommittedByTheEndIsAnErrorAndAFailedRun) {
  TempDir dir;
  seedStore(dir / "progress.db", {{"coin", 10}});
  WriteLockHolder lock(dir / "progress.db");
  RunningGame game(dir.path(), claimArgs(dir, 2));
  const int status = game.wait();
  lock.release();
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(game.writes().empty());
  const auto errors = game.named("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]["message"].s.find("could not store \"DBCOUNT\", \"ARRVAL\", \"DAY\", \"coin\""),
            std::string::npos)
      << errors[0]["message"].s;
  ASSERT_FALSE(game.named("exit").empty());
  EXPECT_EQ(game.named("exit").back()["status"].n, 1);
  EXPECT_EQ(SqliteStore(dir / "progress.db", SqliteStore::OpenMode::Existing).entries(),
            (std::vector<SqliteStore::Entry>{{"coin", 10}}));
}

TEST(StoreProgram, AVideoCreditThatDoesNotFitIsAnErrorAndNoReward) {
  TempDir dir;
  seedStore(dir / "progress.db", {{"COINS", INT_MAX}});
  RunningGame game(dir.path(), {"--headless", "--store", "progress.db", "--start", "Reward_Video", "--until",
                                "1", "--trace", "-"});
  EXPECT_EQ(game.wait(), 1);
  EXPECT_TRUE(game.named("reward").empty());
  const auto errors = game.named("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]["message"].s.find("\"COINS\" would leave the 32-bit range"), std::string::npos)
      << errors[0]["message"].s;
  EXPECT_EQ(SqliteStore(dir / "progress.db", SqliteStore::OpenMode::Existing).find("COINS"), INT_MAX);
}

}  // namespace

// Coins credited by the store tool while a coin level polls "COINS" are never lost, whenever the game
// is killed: each poll moves them into "coin" in one transaction.
TEST(StoreProgram, CoinsCreditedWhileALevelRunsSurviveAKillBetweenPolls) {
  TempDir dir;
  seedStore(dir / "progress.db", {{"coin", 10}});
  int credited = 0;
  for (int run = 0; run < 3; ++run) {
    RunningGame game(dir.path(), {"--headless", "--store", "progress.db", "--start", "Scene_Collect_Things",
                                  "--until", "600000", "--trace", "-"});
    ASSERT_TRUE(game.readUntil([](const test::Json& e) { return e["ev"].s == "scene"; }));
    for (int i = 0; i < 12; ++i) {
      ASSERT_EQ(runStoreTool({"--store", (dir / "progress.db").string(), "add", "COINS", "1"}).status, 0);
      ++credited;
      // Every other credit, wait until the level has taken it; otherwise the kill may come first.
      if (i % 2 == 0) {
        ASSERT_TRUE(game.readUntil([](const test::Json& e) { return e["ev"].s == "store"; }));
      }
    }
  }  // each game is killed with SIGKILL here, wherever it was
  SqliteStore store(dir / "progress.db", SqliteStore::OpenMode::Existing);
  const int coin = store.find("coin").value_or(0);
  const int pending = store.find("COINS").value_or(0);
  EXPECT_EQ(coin + pending, 10 + credited) << "coin " << coin << ", COINS " << pending;
  EXPECT_GT(coin, 10) << "the level never moved a credit";
}
