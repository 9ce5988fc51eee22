// The running game killed at its commit points: just before and just after the first award,
// purchase, bonus claim, video credit and credit of pending coins of a monkey run on a store file.
// The file then holds exactly what was committed before the kill: nothing lost, nothing doubled.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/KeyValueStore.h"
#include "host/monkey/MonkeyRun.h"
#include "store/RetryingStore.h"
#include "store/SqliteStore.h"
#include "store/StoreKeys.h"

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, std::int32_t>;

// What a transaction of the game is, by what it writes.
std::string kindOf(const eng::KeyValueStore::Transaction& writes) {
  using Kind = eng::KeyValueStore::Write::Kind;
  bool claim = false, coin = false, item = false, pending = false;
  for (const auto& w : writes) {
    claim = claim || w.key == "ARRVAL";
    coin = coin || (w.key == "coin" && (w.kind == Kind::Add || w.kind == Kind::Take));
    pending = pending || (w.key == "COINS" && w.kind == Kind::AddExact);
    item = item || (w.kind == Kind::Set && isItemKey(w.key));
  }
  if (claim) return "bonus";
  if (pending) return "video";
  if (coin && item) return "purchase";
  if (coin) return "award";
  return "other";
}

// Passes everything to the file's store, tells `fd` what each transaction left once it is committed,
// and kills the process just before or just after transaction number `killAt`.
class KillingStore final : public eng::KeyValueStore {
 public:
  // Commits are numbered from 1, so a `killAt` of 0 matches none and the run plays to its end.
  KillingStore(std::unique_ptr<eng::KeyValueStore> inner, int fd, int killAt, bool afterCommit)
      : inner_(std::move(inner)), fd_(fd), killAt_(killAt), after_(afterCommit) {}
  std::int32_t getInteger(const std::string& key, std::int32_t def) override {
    return inner_->getInteger(key, def);
  }
  // Goes through commit as a transaction of one write, not straight to inner_, so that it takes
  // the same path as other writes.
  void setInteger(const std::string& key, std::int32_t value) override {
    commit({{Write::Kind::Set, key, value}});
  }
  std::int32_t moveInto(const std::string& from, const std::string& to) override {
    // With nothing to move there is no credit to kill at: the call passes through without taking a
    // number or writing a line.
    if (inner_->getInteger(from, 0) == 0) return inner_->moveInto(from, to);
    beforeCommit();
    const std::int32_t moved = inner_->moveInto(from, to);
    // The moved total is reported under `to`, and the source is read back from the store, so the
    // line tells what both keys hold after the move.
    committed("credit", {{to, moved}, {from, inner_->getInteger(from, 0)}});
    return moved;
  }

 protected:
  Stored commitWrites(const Transaction& writes, const Outcome& outcome) override {
    beforeCommit();
    Stored stored = inner_->commit(writes, outcome);
    committed(kindOf(writes), stored);
    return stored;
  }

 private:
  void beforeCommit() {
    // SIGKILL cannot be caught, so no destructor or cleanup runs and the file stays as it was at
    // that instant. The count goes up in either mode, which keeps the numbers the same for a kill
    // before and after.
    if (++count_ == killAt_ && !after_) ::raise(SIGKILL);
  }
  void committed(const std::string& kind, const Stored& stored) {
    // One line per commit, number and kind first, then the values left behind, such as "12 award
    // coin=40".
    std::string line = std::to_string(count_) + " " + kind;
    for (const auto& [key, value] : stored) line += " " + key + "=" + std::to_string(value);
    line += "\n";
    // The line must be in the pipe before the kill below: what write() has handed over outlives
    // the process. A failed or short write exits with 5, which the test sees as a run that was not
    // killed.
    if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(5);
    if (count_ == killAt_) ::raise(SIGKILL);
  }

  std::unique_ptr<eng::KeyValueStore> inner_;
  int fd_;
  int killAt_;
  bool after_;
  int count_ = 0;
};

struct Committed {
  int number;
  std::string kind;
  Values values;
};

struct PlayedRun {
  // In the order of the commits, as the lines came through the pipe.
  std::vector<Committed> committed;
  bool killed = false;
};

// A monkey run of the real game on the store file, in a child process, killed at `killAt` (0: never).
PlayedRun playOn(const fs::path& path, std::uint64_t seed, int killAt, bool afterCommit) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    ::close(fds[0]);
    HostOptions options;
    options.headless = true;
    options.monkeyEvents = 30000;
    options.seed = seed;
    HostServices services;
    auto file =
        std::make_unique<fairyday::SqliteStore>(path, fairyday::SqliteStore::OpenMode::CreateIfMissing);
    services.store = std::make_unique<KillingStore>(
        std::make_unique<fairyday::RetryingStore>(std::move(file)), fds[1], killAt, afterCommit);
    ::_exit(runMonkey(options, {FAIRYDAY_PACK}, services));
  }
  ::close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) != 0;)
    if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  PlayedRun run;
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    Committed c;
    words >> c.number >> c.kind;
    for (std::string pair; words >> pair;) {
      const auto eq = pair.find('=');
      c.values[pair.substr(0, eq)] = std::stoi(pair.substr(eq + 1));
    }
    run.committed.push_back(c);
  }
  return run;
}

struct KillCase {
  const char* name;
  const char* kind;
  bool afterCommit;
};

class KillAtACommit : public ::testing::TestWithParam<KillCase> {};

constexpr std::uint64_t kSeedsToTry = 40;

TEST_P(KillAtACommit, LeavesExactlyWhatWasCommitted) {
  const KillCase& c = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("fairyday-kill-" + std::to_string(::getpid()) + c.name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The same seed plays the same run: a first run, once for all cases, finds where each kind comes, on
  // the first seed whose run makes a commit of every kind (which seed that is depends on the game).
  struct Found {
    std::uint64_t seed = 0;
    PlayedRun run;
  };
  static const Found whole = [&] {
    const std::set<std::string> kinds = {"award", "purchase", "bonus", "video", "credit"};
    Found f;
    for (f.seed = 1; f.seed <= kSeedsToTry; ++f.seed) {
      f.run = playOn(dir / ("whole-" + std::to_string(f.seed) + ".db"), f.seed, 0, false);
      EXPECT_FALSE(f.run.killed);
      std::set<std::string> made;
      for (const Committed& committed : f.run.committed) made.insert(committed.kind);
      if (std::includes(made.begin(), made.end(), kinds.begin(), kinds.end())) break;
    }
    return f;
  }();
  int at = 0;
  for (const Committed& committed : whole.run.committed)
    if (!at && committed.kind == c.kind) at = committed.number;
  ASSERT_GT(at, 0) << "the run made no commit of the kind " << c.kind;

  const PlayedRun killed = playOn(dir / "progress.db", whole.seed, at, c.afterCommit);
  ASSERT_TRUE(killed.killed);
  ASSERT_EQ(killed.committed.size(), static_cast<std::size_t>(c.afterCommit ? at : at - 1));
  Values expected;
  for (const Committed& committed : killed.committed)
    for (const auto& [key, value] : committed.values) expected[key] = value;
  Values stored;
  for (const auto& [key, value] :
       fairyday::SqliteStore(dir / "progress.db", fairyday::SqliteStore::OpenMode::Existing).entries())
    stored[key] = value;
  EXPECT_EQ(stored, expected);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Commits, KillAtACommit,
                         ::testing::Values(KillCase{"BeforeAnAward", "award", false},
                                           KillCase{"AfterAnAward", "award", true},
                                           KillCase{"BeforeAPurchase", "purchase", false},
                                           KillCase{"AfterAPurchase", "purchase", true},
                                           KillCase{"BeforeABonusClaim", "bonus", false},
                                           KillCase{"AfterABonusClaim", "bonus", true},
                                           KillCase{"BeforeAVideoCredit", "video", false},
                                           KillCase{"AfterAVideoCredit", "video", true},
                                           KillCase{"BeforeACreditOfPendingCoins", "credit", false},
                                           KillCase{"AfterACreditOfPendingCoins", "credit", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
