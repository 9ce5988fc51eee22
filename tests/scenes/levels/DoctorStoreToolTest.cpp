// The Doctor treatment level over a store file shared with the host: coins credited by the store
// tool while the level runs pay for a dress.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "store/SqliteStore.h"
#include "tests/scenes/levels/DoctorTestFixture.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;
using fairyday::SqliteStore;

namespace {

// The process id keeps test processes that run side by side on separate files, and the static
// makes the path only once.
fs::path storeFile() {
  static const fs::path path =
      fs::temp_directory_path() / ("fairyday-doctor-store-" + std::to_string(::getpid()));
  return path;
}

// Runs as the base class argument, so the file exists before the level opens. The first store is a
// temporary that creates the file and is gone at the end of its statement; the second opens the
// same file for the level to keep.
eng::Backends onTheFile() {
  fs::remove(storeFile());
  SqliteStore(storeFile(), SqliteStore::OpenMode::CreateIfMissing);
  eng::Backends b;
  b.store = std::make_unique<SqliteStore>(storeFile(), SqliteStore::OpenMode::Existing);
  return b;
}

class DoctorOnTheStoreFile : public test::DoctorLevel {
 protected:
  DoctorOnTheStoreFile() : DoctorLevel(onTheFile()) {}
  void TearDown() override {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(storeFile().string() + suffix);
  }
  // A failed assertion leaves only this function, so the calling test goes on after it.
  void tool(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--store", storeFile().string()};
    all.insert(all.end(), args.begin(), args.end());
    auto r = test::runProgram(FAIRYDAY_STORE_TOOL, all);
    ASSERT_EQ(r.status, 0) << r.err;
  }
};

TEST_F(DoctorOnTheStoreFile, CoinsTheStoreToolAddsWhileTheLevelRunsBuyTheLastDress) {
  treat();
  ASSERT_TRUE(level->stage("close-up")->done());
  d.wait(0.6);
  // Three paid steps of 20 coins; the cut pays nothing.
  ASSERT_EQ(view.coinLabel->string(), "60");
  d.tapNode(view.categoryButtons[0]);
  d.wait(0.5);
  tool({"add", "COINS", "40"});
  d.wait(0.2 + kFrame);
  EXPECT_EQ(view.coinLabel->string(), "100");
  SqliteStore host(storeFile(), SqliteStore::OpenMode::Existing);
  // The credit has moved into the level's own balance: 60 + 40 = 100, with nothing left under
  // COINS.
  EXPECT_EQ(host.find("COINS"), 0);
  EXPECT_EQ(host.find("coin"), 100);
  d.tapNode(view.itemButtons[0][5]);
  d.wait(1.0);
  d.tapNode(view.buyButton);
  d.wait(0.6);
  EXPECT_EQ(host.find("coin"), 0);
  EXPECT_EQ(host.find("hairs4"), 100);
  EXPECT_EQ(view.coinLabel->string(), "0");
  // Once the dress is paid for, the same button puts it on.
  d.tapNode(view.itemButtons[0][5]);
  d.wait(0.6);
  EXPECT_EQ(view.dress->imageFile(), "sdt_dress_6.png");
}

}  // namespace
