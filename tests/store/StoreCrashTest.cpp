/*
 * Kills a writing process at random moments and checks that no reported commit is lost and no
 * transaction is half kept. The child commits a number, then reports it through a pipe; the parent
 * collects the reports, kills it and reopens the file. All runs share one file, so each continues
 * from the number the last one left.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "TempDir.h"
#include "store/SqliteStore.h"

using fairyday::SqliteStore;

namespace {

// Commits a = n, b = -n for n = 1, 2, 3... in one transaction each and reports n on `fd` after each
// commit, until it is killed.
[[noreturn]] void commitForever(const std::filesystem::path& path, int fd) {
  try {
    SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
    // Starts after the stored number, or at 1 in a new store.
    for (std::int32_t n = store.find("a").value_or(0) + 1;; ++n) {
      store.update([n](const SqliteStore::Reader&) { return SqliteStore::Writes{{"a", n}, {"b", -n}}; });
      if (::write(fd, &n, sizeof n) != sizeof n) ::_exit(4);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "writer failed: %s\n", error.what());
    ::_exit(3);
  }
}

// The number means something only when reports is above 0.
struct KilledRun {
  std::int32_t lastReported = 0;
  int reports = 0;
};

KilledRun runAndKill(const std::filesystem::path& path, std::chrono::microseconds lifetime) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    ::close(pipeFds[0]);
    commitForever(path, pipeFds[1]);
  }
  ::close(pipeFds[1]);
  KilledRun run;
  std::string pending;
  auto take = [&](bool wait, int timeoutMs) {
    pollfd fd{pipeFds[0], POLLIN, 0};
    if (::poll(&fd, 1, wait ? timeoutMs : 0) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(got));
    // A read may end in the middle of a number; the leftover bytes wait in pending for the next
    // read.
    while (pending.size() >= sizeof(std::int32_t)) {
      std::memcpy(&run.lastReported, pending.data(), sizeof(std::int32_t));
      pending.erase(0, sizeof(std::int32_t));
      ++run.reports;
    }
    return true;
  };
  const auto deadline = std::chrono::steady_clock::now() + lifetime;
  while (std::chrono::steady_clock::now() < deadline) {
    // Rounded down, so less than a millisecond left gives a timeout of 0 and the loop spins until
    // the deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    take(true, static_cast<int>(left.count()));
  }
  ::kill(pid, SIGKILL);
  // Reports sent before the kill are still in the pipe. With both write ends closed, read finally
  // returns 0 and ends the loop.
  while (take(true, 1000)) {
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child that exited with 3 or 4 was not killed, so its run proves nothing.
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
    throw std::runtime_error("the writer ended by itself");
  return run;
}

TEST(StoreCrash, AKilledWriterLosesNothingItCommittedAndLeavesNoHalfTransaction) {
  TempDir dir;
  const auto path = dir / "progress.db";
  std::mt19937 random(20261223);
  std::int32_t stored = 0;
  int totalReports = 0;
  for (int runIndex = 0; runIndex < 30; ++runIndex) {
    SCOPED_TRACE("run " + std::to_string(runIndex));
    // The first runs die early, some while the store is still being created.
    const int maxMicros = runIndex < 5 ? 3000 : 30000;
    const auto lifetime = std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxMicros)(random));
    const KilledRun run = runAndKill(path, lifetime);
    totalReports += run.reports;
    // Without a file, nothing can have been committed or reported.
    if (!std::filesystem::exists(path)) {
      ASSERT_EQ(run.reports, 0);
      continue;
    }
    SqliteStore store(path, SqliteStore::OpenMode::Existing);
    const std::int32_t a = store.find("a").value_or(0);
    EXPECT_EQ(store.find("b").value_or(0), -a);
    // A run killed before its first report must still hold what the previous run left.
    const std::int32_t committed = run.reports > 0 ? run.lastReported : stored;
    // At most one commit more than reported: the kill may fall between a commit and its report.
    EXPECT_GE(a, committed);
    // If 57 was reported last, the file may hold 57 or 58.
    EXPECT_LE(a, committed + 1);
    stored = a;
  }
  EXPECT_GT(totalReports, 100) << "the writer hardly ran";
  RecordProperty("commits", totalReports);
}

}  // namespace
