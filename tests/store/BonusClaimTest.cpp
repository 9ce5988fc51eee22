// The daily bonus claim against a real store file shared with other processes: the store tool crediting
// coins meanwhile, the game killed in the middle of claims, another program holding the write lock.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "RunStoreTool.h"
#include "TempDir.h"
#include "WriteLockHolder.h"
#include "defs/BonusSchedule.h"
#include "defs/StoreKeys.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "store/RetryingStore.h"
#include "store/SqliteStore.h"
#include "tests/scenes/front/HomeBonusAgeRig.h"
#include "tests/support/LevelNodes.h"

using fairyday::RetryingStore;
using fairyday::SqliteStore;

namespace {

using Writes = std::vector<std::pair<std::string, int>>;

Writes storeEvents(const test::TestEngine& t) {
  Writes out;
  for (const auto& e : t.events("store")) out.emplace_back(e.str("key"), static_cast<int>(e.num("value")));
  return out;
}

void seedStore(const std::filesystem::path& path, const SqliteStore::Writes& values) {
  SqliteStore store(path, SqliteStore::OpenMode::CreateIfMissing);
  store.update([&](const SqliteStore::Reader&) { return values; });
}

// The game's engine over the store the host gives it.
struct Game {
  explicit Game(const std::filesystem::path& path) {
    auto store =
        std::make_unique<RetryingStore>(std::make_unique<SqliteStore>(path, SqliteStore::OpenMode::Existing));
    store->setErrorHandler([this](const std::string& message) { errors.push_back(message); });
    retrying = store.get();
    eng::Backends backends;
    backends.store = std::move(store);
    engine = std::make_unique<test::TestEngine>(std::move(backends));
  }
  Scene_DailyBonus* openBonus() { return test::start<Scene_DailyBonus>(*engine); }
  // Frames as the host runs them: held writes are tried again before each.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += test::kFrame) {
      retrying->commitHeld();
      engine->frame();
    }
  }

  std::vector<std::string> errors;
  RetryingStore* retrying = nullptr;
  std::unique_ptr<test::TestEngine> engine;
};

TEST(BonusClaim, CoinsTheStoreToolCreditsWhileTheScreenIsOpenAreKept) {
  TempDir dir;
  const auto path = dir / "progress.db";
  seedStore(path, {{kKeyCoin, 10}});
  Game game(path);
  Scene_DailyBonus* bonus = game.openBonus();
  game.run(0.5);
  const ProgramResult credit = runStoreTool({"--store", path.string(), "add", "coin", "7"});
  ASSERT_EQ(credit.status, 0) << credit.err;
  EXPECT_EQ(credit.out, "17\n");
  game.engine->tapNode(test::findByImage(bonus, "c_btn_collect.png"));
  EXPECT_EQ(storeEvents(*game.engine), (Writes{{"DBCOUNT", 0}, {"ARRVAL", 1}, {"DAY", 1}, {"coin", 117}}));
  game.run(0.6);
  EXPECT_EQ(test::LevelNodes::labelUnder(bonus)->string(), "117");
  EXPECT_EQ(SqliteStore(path, SqliteStore::OpenMode::Existing).find(kKeyCoin), 117);
}

// Claims the bonus again and again, each on a fresh screen, reporting each claim's number on `fd`, until
// killed. Before each claim "DBCOUNT" is set to make the next bonus due (a claim pays only then), and the
// claim sets it back to 0; once all seven are claimed the claims pay nothing.
[[noreturn]] void claimForever(const std::filesystem::path& path, int fd) {
  try {
    Game game(path);
    game.openBonus();
    for (std::int32_t n = 1;; ++n) {
      eng::KeyValueStore& store = game.engine->engine().storeBackend();
      const int claimedSoFar = store.getInteger(kKeyBonusesClaimed, 0);
      if (claimedSoFar < static_cast<int>(kBonusSchedule.size()))
        store.setInteger(kKeyBonusCounter, kBonusSchedule[static_cast<std::size_t>(claimedSoFar)]);
      game.engine->director().replaceScene(Scene_DailyBonus::createScene());
      game.engine->frame();
      auto* bonus = test::runningScreen<Scene_DailyBonus>(*game.engine);
      if (!bonus) ::_exit(5);
      game.engine->tapNode(test::findByImage(bonus, "c_btn_collect.png"));
      const bool claimed = game.engine->engine().storeBackend().getInteger(kKeyBonusCounter, 1) == 0;
      if (!claimed || ::write(fd, &n, sizeof n) != sizeof n) ::_exit(4);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "claimer failed: %s\n", error.what());
  }
  ::_exit(3);
}

// What a run of claims leaves: each claim pays its day and counts itself, or the claim is not there.
int totalPaid(int claims) {
  const int rewards[] = {100, 150, 200, 250, 300, 400, 450};
  int total = 0;
  for (int c = 0; c < claims; ++c) total += rewards[std::min(c, 6)];
  return total;
}

TEST(BonusClaim, AClaimKilledMidwayLeavesAllOfItOrNone) {
  TempDir dir;
  const auto path = dir / "progress.db";
  seedStore(path, {{kKeyCoin, 0}});
  std::mt19937 random(20270101);
  int claimsSeen = 0;
  for (int runIndex = 0; runIndex < 25; ++runIndex) {
    SCOPED_TRACE("run " + std::to_string(runIndex));
    // Each run from a fresh start: seven bonuses to claim.
    seedStore(path, {{kKeyCoin, 0}, {kKeyBonusesClaimed, 0}, {kKeyBonusCounter, 0}, {kKeyBonusDay, 0}});
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      // The child's engine keeps its pictures in the test's folder, which is removed at the end.
      ::setenv("TMPDIR", dir.path().c_str(), 1);
      claimForever(path, fds[1]);
    }
    ::close(fds[1]);
    // Killed after a few claims, at a random moment of one.
    const int claims = std::uniform_int_distribution<int>(1, 8)(random);
    const auto extraMicros = std::uniform_int_distribution<int>(0, 800)(random);
    int reported = 0;
    std::int32_t n = 0;
    while (reported < claims && ::read(fds[0], &n, sizeof n) == sizeof n) ++reported;
    ::usleep(static_cast<useconds_t>(extraMicros));
    ::kill(pid, SIGKILL);
    while (::read(fds[0], &n, sizeof n) == sizeof n) ++reported;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the claimer ended by itself with " << status;
    claimsSeen += reported;

    SqliteStore store(path, SqliteStore::OpenMode::Existing);
    const int claimed = store.find(kKeyBonusesClaimed).value_or(0);
    EXPECT_LE(claimed, 7);
    EXPECT_EQ(store.find(kKeyCoin).value_or(0), totalPaid(claimed)) << claimed << " claims";
    EXPECT_EQ(store.find(kKeyBonusDay).value_or(0), std::min(claimed, 6));
    const int counter = store.find(kKeyBonusCounter).value_or(0);
    // 0 after a claim, or the next bonus made due by a claim that was then killed.
    EXPECT_TRUE(counter == 0 || (claimed < 7 && counter == kBonusSchedule[static_cast<std::size_t>(claimed)]))
        << counter;
  }
  EXPECT_GT(claimsSeen, 25);
}

TEST(BonusClaim, ABusyStoreHoldsTheClaimBackAndCommitsItWholeOnceFree) {
  TempDir dir;
  const auto path = dir / "progress.db";
  seedStore(path, {{kKeyCoin, 10}, {kKeyPendingCoins, 5}});
  WriteLockHolder lock(path);
  Game game(path);
  eng::KeyValueStore& store = game.engine->engine().store();
  Scene_DailyBonus* bonus = game.openBonus();
  game.run(0.5);
  game.engine->tapNode(test::findByImage(bonus, "c_btn_collect.png"));

  // Nothing is committed, so the trace shows no write yet, but the game reads what it wrote and goes on.
  EXPECT_TRUE(storeEvents(*game.engine).empty());
  EXPECT_EQ(game.retrying->heldCount(), 1u);
  EXPECT_EQ(store.getInteger(kKeyCoin, 0), 110);
  EXPECT_EQ(store.getInteger(kKeyBonusesClaimed, 0), 1);
  EXPECT_EQ(store.getInteger(kKeyBonusDay, 0), 1);
  EXPECT_EQ(store.getInteger(kKeyBonusCounter, -1), 0);
  // Coins waiting to be collected stay waiting behind the held claim.
  EXPECT_EQ(store.moveInto(kKeyPendingCoins, kKeyCoin), 110);
  EXPECT_EQ(store.getInteger(kKeyPendingCoins, 0), 5);
  game.run(2.5);
  EXPECT_EQ(test::runningScreen<Scene_DailyBonus>(*game.engine), nullptr) << "the game stood still";
  store.setInteger(kKeyLevel, 3);  // a later write waits its turn
  EXPECT_EQ(store.getInteger(kKeyLevel, 0), 3);
  game.run(0.5);
  EXPECT_TRUE(storeEvents(*game.engine).empty());
  EXPECT_EQ(game.retrying->heldCount(), 2u);
  // What another program finds in the file meanwhile.
  const ProgramResult listed = runStoreTool({"--store", path.string(), "list"});
  EXPECT_EQ(listed.out, "COINS 5\ncoin 10\n") << listed.err;
  ASSERT_EQ(game.errors.size(), 1u) << "a hold-up is reported once";
  EXPECT_NE(game.errors[0].find("database is locked"), std::string::npos) << game.errors[0];

  lock.release();
  const auto transactions = game.retrying->file().writeTransactionCount();
  game.run(test::kFrame);
  EXPECT_EQ(game.retrying->heldCount(), 0u);
  EXPECT_EQ(game.retrying->file().writeTransactionCount(), transactions + 2);
  EXPECT_EQ(storeEvents(*game.engine),
            (Writes{{"DBCOUNT", 0}, {"ARRVAL", 1}, {"DAY", 1}, {"coin", 110}, {"level", 3}}));
  EXPECT_EQ(store.moveInto(kKeyPendingCoins, kKeyCoin), 115);
  EXPECT_EQ(SqliteStore(path, SqliteStore::OpenMode::Existing).entries(),
            (std::vector<SqliteStore::Entry>{{kKeyBonusesClaimed, 1},
                                             {kKeyPendingCoins, 0},
                                             {kKeyBonusDay, 1},
                                             {kKeyBonusCounter, 0},
                                             {kKeyCoin, 115},
                                             {kKeyLevel, 3}}));
  EXPECT_TRUE(game.engine->events("error").empty());
}

TEST(BonusClaim, WritesStillHeldAtTheEndAreReportedLost) {
  TempDir dir;
  const auto path = dir / "progress.db";
  seedStore(path, {{kKeyCoin, 10}});
  WriteLockHolder lock(path);
  Game game(path);
  game.engine->tapNode(test::findByImage(game.openBonus(), "c_btn_collect.png"));
  EXPECT_FALSE(game.retrying->commitHeldBeforeExit());
  EXPECT_EQ(game.retrying->heldCount(), 0u);
  EXPECT_TRUE(storeEvents(*game.engine).empty());
  const auto errors = game.engine->events("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].str("message").find("could not store \"DBCOUNT\", \"ARRVAL\", \"DAY\", \"coin\""),
            std::string::npos)
      << errors[0].str("message");
  lock.release();
  EXPECT_EQ(SqliteStore(path, SqliteStore::OpenMode::Existing).entries(),
            (std::vector<SqliteStore::Entry>{{kKeyCoin, 10}}));
}

}  // namespace
