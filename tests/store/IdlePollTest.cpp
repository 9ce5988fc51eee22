// The coin levels poll the hand-over slot every 0.2 s; with nothing pending that must write nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "store/SqliteStore.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(IdlePoll, AMinuteOfPollingWithNothingPendingCommitsNoWrite) {
  namespace fs = std::filesystem;
  fs::path path = fs::temp_directory_path() / ("fairyday-idle-" + std::to_string(::getpid()) + ".db");
  // With its journal files: a process id comes round again, and a file left by an earlier run is refused.
  auto removeAll = [&path] {
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(path.string() + end);
  };
  removeAll();
  {
    {
      fairyday::SqliteStore seed(path, fairyday::SqliteStore::OpenMode::CreateIfMissing);
      seed.setInteger("coin", 40);
    }
    auto store = std::make_unique<fairyday::SqliteStore>(path, fairyday::SqliteStore::OpenMode::Existing);
    fairyday::SqliteStore* raw = store.get();
    eng::Backends b;
    b.store = std::move(store);
    test::TestEngine t(std::move(b));
    eng::Layer* level = t.runPlainScene("Level");
    int polls = 0;
    level->schedule(
        [&](double) {
          ++polls;
          eng::engine().store().moveInto("COINS", "coin");
        },
        0.2, "coinCollect");
    const auto before = raw->writeTransactionCount();
    t.run(60);
    EXPECT_GE(polls, 299);
    EXPECT_EQ(raw->writeTransactionCount(), before);
    EXPECT_TRUE(t.events("store").empty());

    // The host credits a reward through its own connection; the next poll moves it, once.
    fairyday::SqliteStore host(path, fairyday::SqliteStore::OpenMode::Existing);
    host.add("COINS", 50);
    t.run(0.25);
    EXPECT_EQ(raw->writeTransactionCount(), before + 1);
    EXPECT_EQ(host.find("coin"), 90);
    EXPECT_EQ(host.find("COINS"), 0);
    t.run(5);
    EXPECT_EQ(raw->writeTransactionCount(), before + 1);
  }
  // Once every connection has closed.
  removeAll();
}

}  // namespace
