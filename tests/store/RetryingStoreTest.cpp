#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "store/RetryingStore.h"
#include "store/SqliteStore.h"

namespace {

// A value another program puts in past the value check while the game runs refuses only the writes
// that read it, said once: every other write is committed at once, nothing waits behind the refused one.
TEST(HostileValue, PutInWhileTheGameRunsRefusesOnlyTheWritesThatReadIt) {
  TempDir dir;
  const auto path = dir / "progress.db";
  std::vector<std::string> said;
  fairyday::RetryingStore store(
      std::make_unique<fairyday::SqliteStore>(path, fairyday::SqliteStore::OpenMode::CreateIfMissing));
  store.setErrorHandler([&](const std::string& message) { said.push_back(message); });
  store.setInteger("coin", 5);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(other, "PRAGMA ignore_check_constraints = ON; INSERT INTO progress VALUES ('level', 'x')",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(other);
  using Write = eng::KeyValueStore::Write;
  int lost = 0;
  for (int i = 0; i < 5; ++i) {
    store.commit({{Write::Kind::Set, "level", 3}}, {nullptr, [&](const std::string&) { ++lost; }});
    store.addInteger("coin", 10);
    store.getInteger("level", 0);
  }
  EXPECT_EQ(lost, 5);
  EXPECT_EQ(store.heldCount(), 0u);
  EXPECT_EQ(store.file().find("coin"), 55);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("the value under \"level\" is not a 32-bit integer"), std::string::npos) << said[0];
}

}  // namespace
