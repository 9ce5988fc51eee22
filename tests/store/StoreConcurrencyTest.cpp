/*
 * Races a collecting store in the test process against two forked children that credit the same
 * key, one through its own connection and one by running the store tool once per coin. The parent
 * seeds the file, starts both children, then polls until both have ended and compares the final
 * balance with the number of credits.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "RunStoreTool.h"
#include "TempDir.h"
#include "store/SqliteStore.h"

using fairyday::SqliteStore;

namespace {

// With the starting balance of 1000, these give a final 1000 + 3000 + 40 = 4040.
constexpr int kDirectAdds = 3000;
constexpr int kToolAdds = 40;

// The child leaves through _exit, so it never returns into the test or flushes output buffers
// inherited from the parent. The parent gets the pid, or -1 if fork failed.
pid_t startChild(const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    bool ok = false;
    try {
      ok = work();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "child failed: %s\n", error.what());
    }
    ::_exit(ok ? 0 : 1);
  }
  return pid;
}

// False means the child is still running. True means it has been reaped, even if it failed, so the
// caller must not ask again for that pid.
bool exitedCleanly(pid_t pid, bool wait) {
  int status = 0;
  if (::waitpid(pid, &status, wait ? 0 : WNOHANG) != pid) return false;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << pid << " failed";
  return true;
}

// While the game moves "COINS" into "coin" every few milliseconds, the host credits coins one by one,
// through a second connection and through the tool; every coin arrives exactly once.
TEST(StoreConcurrency, CoinsCreditedWhileTheGameCollectsAreCountedOnce) {
  TempDir dir;
  const auto path = dir / "progress.db";
  SqliteStore(path, SqliteStore::OpenMode::CreateIfMissing).setInteger("coin", 1000);

  const auto started = std::chrono::steady_clock::now();
  const pid_t direct = startChild([&] {
    SqliteStore host(path, SqliteStore::OpenMode::Existing);
    for (int i = 0; i < kDirectAdds; ++i) host.add("COINS", 1);
    return true;
  });
  const pid_t tool = startChild([&] {
    for (int i = 0; i < kToolAdds; ++i) {
      const ProgramResult result = runStoreTool({"--store", path.string(), "add", "COINS", "1"});
      if (result.status != 0) return false;
    }
    return true;
  });
  ASSERT_GT(direct, 0);
  ASSERT_GT(tool, 0);

  // Opened after the fork, so no child inherits this connection.
  SqliteStore game(path, SqliteStore::OpenMode::Existing);
  int polls = 0;
  int moves = 0;
  std::int32_t balance = 1000;
  bool directDone = false;
  bool toolDone = false;
  while (!directDone || !toolDone) {
    const auto writes = game.writeTransactionCount();
    const std::int32_t moved = game.moveInto("COINS", "coin");
    // Nothing takes coins out of "coin", so the balance can never fall.
    EXPECT_GE(moved, balance);
    balance = moved;
    ++polls;
    moves += static_cast<int>(game.writeTransactionCount() - writes);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    directDone = directDone || exitedCleanly(direct, false);
    toolDone = toolDone || exitedCleanly(tool, false);
  }
  // A child may credit after the last poll and before it is seen to have ended; this move collects
  // those coins.
  balance = game.moveInto("COINS", "coin");
  const auto elapsed = std::chrono::steady_clock::now() - started;

  EXPECT_EQ(balance, 1000 + kDirectAdds + kToolAdds);
  EXPECT_EQ(game.find("coin"), 1000 + kDirectAdds + kToolAdds);
  EXPECT_EQ(game.find("COINS"), 0);
  EXPECT_GT(moves, 10) << "the collecting never raced the crediting";
  RecordProperty("polls", polls);
  RecordProperty("moves", moves);
  RecordProperty("milliseconds",
                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

}  // namespace
