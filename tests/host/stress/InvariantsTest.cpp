// The monkey's invariants: each holds for what the game does and breaks, naming itself, for what it
// must never do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "defs/GrownUpsSettings.h"
#include "engine/Engine.h"
#include "engine/backends/null/MemoryStore.h"
#include "engine/scene/Scene.h"
#include "host/monkey/Invariants.h"

namespace {

using Write = eng::KeyValueStore::Write;

struct Case {
  const char* name;
  std::vector<const char*> stack;                       // bottom to top
  // Each inner list is one commit, applied in order; a purchase row puts its coin and item writes
  // in the same one.
  std::vector<eng::KeyValueStore::Transaction> writes;  // on the top scene, after it runs
  const char* broken;  // "" when everything holds, else the start of the report
};

class InvariantCase : public ::testing::TestWithParam<Case> {};

TEST_P(InvariantCase, HoldsOrNamesWhatBroke) {
  const Case& c = GetParam();
  eng::Backends backends;
  backends.store = std::make_unique<eng::MemoryStore>();
  eng::Engine engine(std::move(backends));
  engine.install();
  // The invariants are given the backend itself, while the writes below go through engine.store().
  // The reference cast throws if the backend is of another type.
  auto& store = dynamic_cast<eng::MemoryStore&>(engine.storeBackend());
  Invariants invariants(store);
  invariants.watch(engine);
  for (std::size_t i = 0; i < c.stack.size(); ++i) {
    auto scene = std::make_unique<eng::Scene>();
    scene->setName(c.stack[i]);
    // The first scene starts the director and the rest go on top, with a frame after each so they
    // come up one at a time.
    if (i == 0)
      engine.director().runWithScene(std::move(scene));
    else
      engine.director().pushScene(std::move(scene));
    engine.director().mainLoop(1.0 / 60);
  }
  for (const auto& t : c.writes) engine.store().commit(t);
  engine.director().mainLoop(1.0 / 60);
  std::string report = invariants.checkFrame(engine);
  // rfind at position 0 matches only a prefix, so a row can give just the start, as "stack depth:
  // 3 deep" does. An empty prefix would match any report, hence the exact comparison for rows that
  // hold.
  if (std::string(c.broken).empty())
    EXPECT_EQ(report, "");
  else
    EXPECT_EQ(report.rfind(c.broken, 0), 0u) << report;
  // The tree check must pass for each row, also where the frame check reports something.
  EXPECT_EQ(invariants.checkTree(engine), "");
}

// Purchase rows first commit 100 coins on their own, then spend. Going from 100 to 40 costs 60,
// which matches dress41 set to 60 but not to 50. In CoinsBelowZero the drop of 10 matches the
// item's 10, so only the negative balance is left to report. Depth depends on the scenes:
// Scene_ToothPaste over Scene_Collect_Things holds, while Scene_Age over Scene_Home, also two
// deep, does not.
const Case kCases[] = {
    {"AwardInALevel", {"Scene_WakeUp"}, {{{Write::Kind::Set, "coin", 40}}}, ""},
    {"AwardInAMiniGameOverItsLevel",
     {"Scene_Collect_Things", "Scene_ToothPaste"},
     {{{Write::Kind::Set, "coin", 15}}},
     ""},
    {"BonusClaim",
     {"Scene_DailyBonus"},
     {{{Write::Kind::Set, "DBCOUNT", 0},
       {Write::Kind::Add, "ARRVAL", 1},
       {Write::Kind::Set, "DAY", 1},
       {Write::Kind::Add, "coin", 100}}},
     ""},
    {"Purchase",
     {"Scene_Doctor_Treatment"},
     {{{Write::Kind::Set, "coin", 100}}, {{Write::Kind::Set, "coin", 40}, {Write::Kind::Set, "dress41", 60}}},
     ""},
    {"CoinsOutsideAnyLevel",
     {"Scene_Home"},
     {{{Write::Kind::Set, "coin", 30}}},
     "coin: changed from 0 to 30"},
    {"CoinsTakenWithoutAPurchase",
     {"Scene_WakeUp"},
     {{{Write::Kind::Set, "coin", 100}}, {{Write::Kind::Set, "coin", 40}}},
     "coin: changed from 100 to 40"},
    {"PurchaseAtTheWrongPrice",
     {"Scene_Doctor_Treatment"},
     {{{Write::Kind::Set, "coin", 100}}, {{Write::Kind::Set, "coin", 40}, {Write::Kind::Set, "dress41", 50}}},
     "coin: changed from 100 to 40"},
    {"CoinsBelowZero",
     {"Scene_Doctor_Treatment"},
     {{{Write::Kind::Set, "coin", -10}, {Write::Kind::Set, "dress41", 10}}},
     "coin: dropped below 0"},
    {"UnknownKey", {"Scene_Home"}, {{{Write::Kind::Set, "cheat", 1}}}, "stored keys: \"cheat\""},
    {"ItemKeysAndGameKeys",
     {"Scene_Selection"},
     {{{Write::Kind::Set, "level", 2},
       {Write::Kind::Set, "hairs3", 80},
       {Write::Kind::Set, "remove_ads", 1}}},
     ""},
    {"ScreenOverAFrontScreen",
     {"Scene_Home", "Scene_Age"},
     {},
     "stack depth: 2 deep (Scene_Home, Scene_Age)"},
    {"VideoOverALevel", {"Scene_Doctor_Treatment", "Reward_Video"}, {}, ""},
    {"ThreeDeep",
     {"Scene_Collect_Things", "Scene_ToothPaste", "Scene_Collect_Coin"},
     {},
     "stack depth: 3 deep"},
};

// googletest needs these names to be unique and made of letters, digits or underscores, which
// binds the name of each row.
INSTANTIATE_TEST_SUITE_P(Invariants, InvariantCase, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// Every screen can be left: a child kept on one screen for more than the longest stay breaks the
// invariant, naming the screen; a screen that changes in time never does.
TEST(InvariantStay, AScreenThatKeepsTheChildTooLongIsNamed) {
  eng::MemoryStore store;
  Invariants invariants(store);
  // The name changes on each call, so no stay grows past one event however many calls are made.
  for (long long i = 0; i < Invariants::kLongestStay; ++i) {
    ASSERT_EQ(invariants.checkStay(i % 2 ? "Scene_Home" : "the stand-in ad"), "");
  }
  // Exactly kLongestStay events in a row still hold; the call after this loop is the first to be
  // reported.
  for (long long i = 0; i < Invariants::kLongestStay; ++i)
    ASSERT_EQ(invariants.checkStay("Reward_Video"), "");
  EXPECT_EQ(invariants.checkStay("Reward_Video"), "a way out: Reward_Video has kept the child for " +
                                                      std::to_string(Invariants::kLongestStay + 1) +
                                                      " events in a row");
  EXPECT_EQ(invariants.checkStay("Scene_Home"), "");
  // Moving to another screen ends the stay, yet the record of the longest one keeps its name.
  EXPECT_EQ(invariants.longestStayOn(), "Reward_Video");
}

}  // namespace

namespace {

// An installed engine over a memory store holding 200 coins. The coins go in before a test builds
// its Invariants, so they are the starting balance and not a change to report.
struct Rig {
  Rig() : engine(backends()) {
    engine.install();
    store().setInteger("coin", 200);
  }
  static eng::Backends backends() {
    eng::Backends b;
    b.store = std::make_unique<eng::MemoryStore>();
    return b;
  }
  eng::MemoryStore& store() { return dynamic_cast<eng::MemoryStore&>(engine.storeBackend()); }
  // Replacing is for a scene already running; without it the scene is started as at a launch,
  // which is how the goodnight test plays its next launch.
  void show(const char* name, bool replace) {
    auto scene = std::make_unique<eng::Scene>();
    scene->setName(name);
    if (replace)
      engine.director().replaceScene(std::move(scene));
    else
      engine.director().runWithScene(std::move(scene));
    engine.director().mainLoop(1.0 / 60);
  }
  eng::Engine engine;
};

// "Start again" clears the coins in the grown-ups' corner, and nowhere else.
TEST(InvariantCorner, AFreshStartHoldsInTheCornerOnly) {
  // The same write runs under both screens, so the screen alone decides the outcome.
  for (const char* where : {"Scene_Parents", "Scene_Home"}) {
    Rig r;
    Invariants invariants(r.store());
    invariants.watch(r.engine);
    r.show(where, false);
    startAgain(r.engine.store());
    r.engine.director().mainLoop(1.0 / 60);
    const std::string report = invariants.checkFrame(r.engine);
    if (std::string(where) == "Scene_Parents")
      EXPECT_EQ(report, "");
    else
      EXPECT_EQ(report.rfind("coin: changed from 200 to 0 on Scene_Home", 0), 0u) << report;
  }
}

// The goodnight screen keeps the child as long as it likes, and is left only after the grown-up's
// question was answered right there (the next launch starts where it likes).
TEST(InvariantGoodnight, LeftOnlyThroughTheQuestion) {
  // Leaving by a replace breaks the rule unless the gate was passed; a new launch may show another
  // screen without it.
  const struct {
    bool answered;
    bool nextLaunch;
    const char* report;
  } cases[] = {
      {false, false, "the goodnight screen: left for Scene_Home (replace) without the grown-up's question"},
      {true, false, ""},
      {false, true, ""},
  };
  for (const auto& c : cases) {
    Rig r;
    Invariants invariants(r.store());
    invariants.watch(r.engine);
    r.show("Scene_Goodnight", false);
    // Makes one call more than the stay that gets Reward_Video reported, so this screen has to be
    // exempt.
    for (long long i = 0; i <= Invariants::kLongestStay; ++i)
      ASSERT_EQ(invariants.checkStay("Scene_Goodnight"), "");
    // The event is sent in each case, so one with passed false must not count as a right answer.
    r.engine.log().emit("gate", {{"passed", c.answered}});
    r.show("Scene_Home", !c.nextLaunch);
    EXPECT_EQ(invariants.checkFrame(r.engine), c.report) << c.answered << c.nextLaunch;
  }
}

}  // namespace
