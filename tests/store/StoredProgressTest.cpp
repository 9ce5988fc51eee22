// The game's stored-progress rules, played against a real store file that the host shares.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/privateMessage.h"
#include "scenes/front/Scene_Home.h"
#include "store/SqliteStore.h"
#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;
using fairyday::SqliteStore;

namespace {

// The host and the game each hold their own connection, so a value passes between them only
// through the file.
class StoredProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test programs running at the same time, and the counter separates
    // tests within one.
    static int n = 0;
    path = fs::temp_directory_path() /
           ("fairyday-progress-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::remove(path);
    // Has to come before game(), which opens the file in Existing mode and relies on it being
    // there.
    host = std::make_unique<SqliteStore>(path, SqliteStore::OpenMode::CreateIfMissing);
  }
  void TearDown() override {
    // The connection is closed before the database and SQLite's two side files are deleted.
    host.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
  }
  // A game engine over its own connection to the same file, as the running game has.
  std::unique_ptr<test::TestEngine> game() {
    eng::Backends b;
    b.store = std::make_unique<SqliteStore>(path, SqliteStore::OpenMode::Existing);
    auto t = std::make_unique<test::TestEngine>(std::move(b));
    t->useAssetPack();
    return t;
  }
  // The screen the Home screen's play button opens.
  std::string afterPlay() {
    // The engine lives only for this call, so the scene's name is returned as a copy. A missing
    // button fails the test and gives an empty name instead of tapping a null node.
    auto t = game();
    t->director().runWithScene(Scene_Home::createScene());
    t->run(3.2);
    eng::Node* play = test::findByImage(t->director().runningScene(), "sh_btn_play.png");
    EXPECT_NE(play, nullptr);
    if (!play) return "";
    t->tapNode(play);
    t->run(0.1);
    return t->director().runningScene()->name();
  }

  fs::path path;
  std::unique_ptr<SqliteStore> host;
};

// A negative number means the key is not written at all, which differs from storing 0.
struct BonusCase {
  int claimed;  // "ARRVAL"
  int counter;  // "DBCOUNT"
  const char* opens;
};

class BonusRule : public StoredProgress, public ::testing::WithParamInterface<BonusCase> {};

// In the table a claim count of 1 opens the bonus at counter 3 but not at 2 or 4, and a count of 6
// opens it at 8. From 7 claims on, no listed counter opens it, not even 8.
TEST_P(BonusRule, PlayOpensTheBonusOnlyWhenTheCounterMatchesTheSchedule) {
  if (GetParam().claimed >= 0) host->setInteger("ARRVAL", GetParam().claimed);
  if (GetParam().counter >= 0) host->setInteger("DBCOUNT", GetParam().counter);
  EXPECT_EQ(afterPlay(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Table, BonusRule,
                         ::testing::Values(BonusCase{-1, -1,
                                                     "Scene_DailyBonus"},  // fresh install: no keys at all
                                           BonusCase{1, 0, "Scene_Age"}, BonusCase{1, 2, "Scene_Age"},
                                           BonusCase{1, 3, "Scene_DailyBonus"}, BonusCase{1, 4, "Scene_Age"},
                                           BonusCase{6, 8, "Scene_DailyBonus"}, BonusCase{7, 0, "Scene_Age"},
                                           BonusCase{7, 8, "Scene_Age"}, BonusCase{40, 3, "Scene_Age"}),
                         [](const auto& test) {
                           // Test names cannot contain a minus sign, so both numbers are shifted
                           // up by one: {-1, -1} becomes claimed_0_counter_0 and {6, 8} becomes
                           // claimed_7_counter_9.
                           return "claimed_" + std::to_string(test.param.claimed + 1) + "_counter_" +
                                  std::to_string(test.param.counter + 1);
                         });

// The inner block destroys the first engine before the host reads the file, so afterPlay() starts
// a fresh game that knows only what was stored.
TEST_F(StoredProgress, AClaimWritesTheFileAndTheNextHomeOffersNothing) {
  {
    auto t = game();
    t->director().runWithScene(Scene_Home::createScene());
    t->run(3.2);
    t->tapNode(test::findByImage(t->director().runningScene(), "sh_btn_play.png"));
    t->run(1.5);
    t->tapNode(test::findByImage(t->director().runningScene(), "c_btn_collect.png"));
    t->run(0.2);
  }
  EXPECT_EQ(host->find("coin"), 100);
  EXPECT_EQ(host->find("ARRVAL"), 1);
  EXPECT_EQ(host->find("DBCOUNT"), 0);
  EXPECT_EQ(host->find("DAY"), 1);
  EXPECT_EQ(afterPlay(), "Scene_Age");
}

// While the flag is 1, the second cacheSlot3 and showSlot2 leave no entry, yet rateUs still opens
// its page. Once it is back to 0, ads are logged again without restarting the game.
TEST_F(StoredProgress, TheAdsFlagIsReadFromTheFileAtEachRequestAndStorePagesIgnoreIt) {
  auto t = game();
  privateMessage("cacheSlot3");
  host->setInteger("remove_ads", 1);  // set by the host while the game runs
  privateMessage("cacheSlot3");
  privateMessage("showSlot2");
  privateMessage("rateUs");
  host->setInteger("remove_ads", 0);
  privateMessage("showSlot3");
  std::vector<std::string> calls;
  // An ad entry joins its op and slot, as in "cache" + "gameover". A url event adds nothing after
  // the space, hence the expected "url ".
  for (const auto& e : t->log().history())
    if (e.ev == "ad" || e.ev == "url") calls.push_back(e.ev + " " + e.str("op") + e.str("slot"));
  EXPECT_EQ(calls, (std::vector<std::string>{"ad cachegameover", "url ", "ad cachegameover", "ad showhome"}));
}

}  // namespace
