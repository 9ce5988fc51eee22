/*
 * Plays the daily bonus screen against a seeded store and checks what a claim pays, writes, shows
 * and plays. Collect reads the store at the moment of the tap, writes the counters and the coins,
 * ticks the day and sends a coin flying; the coin number changes when it lands, and the selection
 * screen follows. Tests set the store before opening the screen, or behind its back while it is
 * open, and then compare the stored values with the game's own traced writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "defs/BonusSchedule.h"
#include "defs/StoreKeys.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "scenes/front/Scene_DailyBonus.h"
#include "tests/scenes/front/HomeBonusAgeRig.h"
#include "tests/support/LevelNodes.h"

using test::kTolerance;

namespace {

using Writes = std::vector<std::pair<std::string, int>>;

// Lists the traced writes in the order they were made, so a comparison also fixes their order.
// Values put in by seed() do not appear here.
Writes storeWrites(const test::TestEngine& t) {
  Writes out;
  for (const auto& e : t.events("store")) out.emplace_back(e.str("key"), static_cast<int>(e.num("value")));
  return out;
}

// Where the screen puts its seven day marks.
const eng::Vec2 kDayPositions[7] = {{320, 688}, {480, 668}, {480, 548}, {440, 448},
                                    {305, 428}, {180, 428}, {180, 548}};

// The bonus screen's nodes, found in its tree by picture.
struct BonusNodes {
  explicit BonusNodes(eng::Node* bonus) {
    const test::LevelNodes f(bonus);
    coinCounter = f.sprite("c_coin_menu.png");
    flyingCoin = f.sprite("c_coin.png");
    coinLabel = test::LevelNodes::labelUnder(bonus);
    collectButton = f.button("c_btn_collect.png");
    // The order found in the tree is taken as the day number, which the layout test confirms by
    // checking each tick's position.
    dayTicks = test::findAllByImage(bonus, "sdb_tick.png");
  }
  eng::Sprite* coinCounter;
  eng::Sprite* flyingCoin;
  eng::Label* coinLabel;
  eng::MenuItemImage* collectButton;
  std::vector<eng::Node*> dayTicks;
};

std::vector<bool> ticksShown(const BonusNodes& view) {
  std::vector<bool> out;
  for (const eng::Node* tick : view.dayTicks) out.push_back(tick->isVisible());
  return out;
}

// Builds the expected row of seven with the first n shown. n must not pass 7, since the index is
// unchecked; the largest used is 6 + 1, after a claim on the last day.
std::vector<bool> firstTicks(int n) {
  std::vector<bool> out(7, false);
  for (int d = 0; d < n; ++d) out[d] = true;
  return out;
}

// Goes straight to the backend, past the trace, so a test can change the store at any moment
// without disturbing storeWrites().
void seed(test::TestEngine& t, const char* key, int value) {
  t.engine().storeBackend().setInteger(key, value);
}
// A key that was not written reads as 0, the same as on a fresh install.
int stored(test::TestEngine& t, const char* key) { return t.engine().storeBackend().getInteger(key, 0); }

TEST(DailyBonus, FreshInstallPaysTheFirstDayAndMovesOnToTheSelection) {
  test::TestEngine t;
  Scene_DailyBonus* bonus = test::start<Scene_DailyBonus>(t);
  const BonusNodes view(bonus);
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(ticksShown(view), firstTicks(0));
  EXPECT_EQ(view.coinLabel->string(), "0");

  t.run(0.5);
  t.tapNode(view.collectButton);
  const double claimedAt = t.now();
  EXPECT_EQ(storeWrites(t), (Writes{{"DBCOUNT", 0}, {"ARRVAL", 1}, {"DAY", 1}, {"coin", 100}}));
  EXPECT_EQ(t.sounds(), (std::vector<std::string>{"m_say_bonus.mp3", "m_click.mp3", "m_coin.mp3"}));
  EXPECT_EQ(ticksShown(view), firstTicks(1));

  // The coin flies from day 0's mark; the number changes when it arrives.
  EXPECT_TRUE(view.flyingCoin->isVisible());
  EXPECT_EQ(view.flyingCoin->position(), kDayPositions[0]);
  // Two frames short of the half-second flight, the old number must still show; three frames later
  // the coin has landed.
  t.run(0.5 - 2 * test::kFrame);
  EXPECT_EQ(view.coinLabel->string(), "0");
  t.run(3 * test::kFrame);
  EXPECT_EQ(view.coinLabel->string(), "100");
  EXPECT_FALSE(view.flyingCoin->isVisible());

  auto change = test::nextReplace(t);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->scene, "Scene_Selection");
  // Counted from the claim, not from the coin's landing half a second later.
  EXPECT_NEAR(change->at - claimedAt, 1.0, kTolerance);
  EXPECT_NEAR(change->length, 1.0, kTolerance);
}

// DAY 5 shows five ticks, pays 400 and becomes 6. DAY 6 pays 450 and stays. DAY 9 is treated as 6
// for ticks and reward, but the stored 9 is left alone, while -2 is treated as 0, pays 100 and is
// replaced by 1.
TEST(DailyBonus, EachDayShowsTheEarlierTicksAndPaysItsReward) {
  struct Case {
    int storedDay;
    int shownTicks;  // on arrival
    int reward;
    int dayAfter;  // what "DAY" holds after the claim
    bool dayWritten;
  };
  const Case cases[] = {
      {0, 0, 100, 1, true},
      {1, 1, 150, 2, true},
      {2, 2, 200, 3, true},
      {3, 3, 250, 4, true},
      {4, 4, 300, 5, true},
      {5, 5, 400, 6, true},
      {6, 6, 450, 6, false},
      // Outside the ring: past the end counts as the last day, below it as the first.
      {9, 6, 450, 9, false},
      {INT_MAX, 6, 450, INT_MAX, false},
      {-2, 0, 100, 1, true},
      {INT_MIN, 0, 100, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("DAY " + std::to_string(c.storedDay));
    test::TestEngine t;
    seed(t, kKeyBonusDay, c.storedDay);
    seed(t, kKeyCoin, 1000);
    Scene_DailyBonus* bonus = test::start<Scene_DailyBonus>(t);
    const BonusNodes view(bonus);
    EXPECT_EQ(ticksShown(view), firstTicks(c.shownTicks));
    t.tapNode(view.collectButton);
    EXPECT_EQ(stored(t, kKeyCoin), 1000 + c.reward);
    EXPECT_EQ(stored(t, kKeyBonusDay), c.dayAfter);
    // The trace is needed here: writing the same 6 again would leave the stored value unchanged,
    // so the value alone could not reveal it.
    bool dayWritten = false;
    for (const auto& [key, value] : storeWrites(t)) dayWritten |= key == "DAY";
    EXPECT_EQ(dayWritten, c.dayWritten);
    EXPECT_EQ(ticksShown(view), firstTicks(c.shownTicks + 1));
    // Longer than the coin's half-second flight, after which the label shows the new sum.
    t.run(0.6);
    EXPECT_EQ(view.coinLabel->string(), std::to_string(1000 + c.reward));
  }
}

// The store starts without coins, so the final 250 is exactly the reward for day 3.
TEST(DailyBonus, ClaimCountsOneMoreBonusAndResetsTheCounter) {
  test::TestEngine t;
  seed(t, kKeyBonusesClaimed, 3);
  seed(t, kKeyBonusCounter, 5);
  seed(t, kKeyBonusDay, 3);
  Scene_DailyBonus* bonus = test::start<Scene_DailyBonus>(t);
  const BonusNodes view(bonus);
  t.tapNode(view.collectButton);
  EXPECT_EQ(stored(t, kKeyBonusesClaimed), 4);
  EXPECT_EQ(stored(t, kKeyBonusCounter), 0);
  EXPECT_EQ(stored(t, kKeyCoin), 250);
}

// The claim adds to what the store holds when the button is pressed, not to what it held on arrival.
TEST(DailyBonus, CoinsCreditedWhileTheScreenIsOpenAreKept) {
  test::TestEngine t;
  seed(t, kKeyCoin, 10);
  seed(t, kKeyBonusDay, 1);
  Scene_DailyBonus* bonus = test::start<Scene_DailyBonus>(t);
  const BonusNodes view(bonus);
  EXPECT_EQ(view.coinLabel->string(), "10");
  t.run(0.5);
  seed(t, kKeyCoin, 17);  // another party credits 7 coins meanwhile
  t.tapNode(view.collectButton);
  // 17 + 150 = 167. Adding to the 10 read on arrival would give 160 and lose the 7 coins credited
  // meanwhile.
  EXPECT_EQ(storeWrites(t), (Writes{{"DBCOUNT", 0}, {"ARRVAL", 1}, {"DAY", 2}, {"coin", 167}}));
  EXPECT_EQ(stored(t, kKeyCoin), 167);
  t.run(0.6);
  EXPECT_EQ(view.coinLabel->string(), "167");
}

TEST(DailyBonus, CollectingTwicePaysOnce) {
  test::TestEngine t;
  Scene_DailyBonus* bonus = test::start<Scene_DailyBonus>(t);
  const BonusNodes view(bonus);
  t.tapNode(view.collectButton);
  t.tapNode(view.collectButton);  // same frame
  t.run(0.3);
  t.tapNode(view.collectButton);
  // One claim makes four writes: DBCOUNT, ARRVAL, DAY and coin. A second payment would add more.
  EXPECT_EQ(storeWrites(t).size(), 4u);
  EXPECT_EQ(stored(t, kKeyCoin), 100);
  EXPECT_EQ(stored(t, kKeyBonusesClaimed), 1);
  EXPECT_EQ(test::count(t.sounds(), "m_coin.mp3"), 1u);
  auto change = test::nextReplace(t);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->scene, "Scene_Selection");
  EXPECT_EQ(test::replacements(t).size(), 1u);
}

TEST(DailyBonus, BackBeforeCollectingGoesHomeAndStoresNothing) {
  test::TestEngine t;
  seed(t, kKeyCoin, 70);
  seed(t, kKeyBonusDay, 2);
  seed(t, kKeyBonusesClaimed, 2);
  seed(t, kKeyBonusCounter, 4);
  test::start<Scene_DailyBonus>(t);
  // Leaves before the screen's spoken line, which has been played by the 0.5 s tap of the first
  // test; the click is therefore the one sound expected.
  t.run(0.4);
  t.back();
  t.back();
  // Two back presses, but just the first takes effect.
  EXPECT_EQ(t.events("effects_stop").size(), 1u);
  EXPECT_EQ(t.sounds(), (std::vector<std::string>{"m_click.mp3"}));
  auto change = test::nextReplace(t);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->scene, "Scene_Home");
  EXPECT_NEAR(change->length, 1.0, kTolerance);
  EXPECT_EQ(test::replacements(t).size(), 1u);
  // Reports each unexpected key by name instead of a bare count.
  for (const auto& [key, value] : storeWrites(t)) ADD_FAILURE() << "wrote " << key;
  EXPECT_EQ(stored(t, kKeyCoin), 70);
  EXPECT_EQ(stored(t, kKeyBonusDay), 2);
  EXPECT_EQ(stored(t, kKeyBonusesClaimed), 2);
  EXPECT_EQ(stored(t, kKeyBonusCounter), 4);
}

TEST(DailyBonus, BackRightAfterTheClaimKeepsTheClaimAndGoesHomeOnly) {
  test::TestEngine t;
  Scene_DailyBonus* bonus = test::start<Scene_DailyBonus>(t);
  const BonusNodes view(bonus);
  t.tapNode(view.collectButton);
  // Falls between the claim and the move to the selection, which is due 1 s after the claim.
  t.run(0.3);
  t.back();
  auto change = test::nextReplace(t);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->scene, "Scene_Home");
  // Runs well past that moment, so a move still pending would show as a second replacement.
  t.run(1.5);  // the old screen's own move on to the selection has no say any more
  EXPECT_EQ(test::replacements(t).size(), 1u);
  EXPECT_TRUE(t.events("ad").empty());  // no selection screen was built behind Home's back
  EXPECT_EQ(stored(t, kKeyCoin), 100);
  EXPECT_EQ(stored(t, kKeyBonusDay), 1);
}

TEST(DailyBonus, TouchesOffTheButtonChangeNothing) {
  test::TestEngine t;
  Scene_DailyBonus* bonus = test::start<Scene_DailyBonus>(t);
  const BonusNodes view(bonus);
  for (eng::Vec2 p : kDayPositions) t.tap(p);
  // The coin counter's place, which is not a button either.
  t.tap({320, 1008});
  // Longer than the 1 s between a claim and its scene change, so a claim made by mistake would be
  // noticed.
  t.run(1.5);
  EXPECT_TRUE(storeWrites(t).empty());
  EXPECT_EQ(t.sounds(), std::vector<std::string>{"m_say_bonus.mp3"});  // only the screen's own line
  EXPECT_TRUE(test::replacements(t).empty());
  EXPECT_EQ(ticksShown(view), firstTicks(0));
}

TEST(DailyBonus, ElementsStartWhereTheScreenPutsThem) {
  test::TestEngine t;
  seed(t, kKeyCoin, 42);
  test::addScreenPictures(t);
  auto scene = Scene_DailyBonus::createScene();
  auto* bonus = dynamic_cast<Scene_DailyBonus*>(scene->children().front().get());
  ASSERT_NE(bonus, nullptr);
  const BonusNodes view(bonus);
  struct Element {
    const eng::Node* node;
    eng::Vec2 at;
    int z;
    bool visible;
  };
  // The flying coin waits hidden at the centre; a claim moves it to the day's mark and shows it.
  const Element elements[] = {
      {test::findByImage(bonus, "sa_bg.jpg"), {320, 548}, 0, true},
      {test::findByImage(bonus, "sdb_name.png"), {320, 548}, 0, true},
      {test::findByImage(bonus, "sdb_spin.png"), {320, 548}, 0, true},
      {test::findByImage(bonus, "sdb_circle.png"), {320, 548}, 0, true},
      {view.coinCounter, {320, 1008}, 20, true},
      {view.coinLabel, {345, 1008}, 55, false},
      {view.flyingCoin, {320, 548}, 50, false},
      {view.collectButton->parent(), {0, 0}, 21, true},
  };
  for (const Element& e : elements) {
    ASSERT_NE(e.node, nullptr);
    EXPECT_EQ(e.node->position(), e.at);
    EXPECT_EQ(e.node->localZOrder(), e.z);
    EXPECT_EQ(e.node->isVisible(), e.visible);
  }
  EXPECT_EQ(view.coinLabel->string(), "42");
  EXPECT_EQ(view.coinLabel->fontFile(), "f_DalelandsUncialCondensed.otf");
  EXPECT_EQ(view.coinLabel->fontSize(), 32);
  EXPECT_EQ(view.coinLabel->color(), eng::kBlack);
  EXPECT_EQ(view.collectButton->position(), (eng::Vec2{520, 148}));
  // Ties each index in dayTicks to its day, which the comparisons of shown ticks rely on.
  for (int d = 0; d < 7; ++d) {
    EXPECT_EQ(view.dayTicks[d]->position(), kDayPositions[d]);
    EXPECT_EQ(view.dayTicks[d]->localZOrder(), d);
  }

  // The collect button wiggles 10 points right and back every 0.6 s.
  t.director().runWithScene(std::move(scene));
  // Measured after the director has taken over the scene, since the wiggle needs a running scene.
  // The director now owns the nodes, so the pointers in view stay usable.
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 72; ++i) {
    t.frame();
    lo = std::min(lo, view.collectButton->position().x);
    hi = std::max(hi, view.collectButton->position().x);
  }
  EXPECT_NEAR(lo, 520, 1e-6);
  EXPECT_NEAR(hi, 530, 1e-6);
}

// With INT_MAX - 50 coins the reward of 100 would pass the limit by 50, so the sum stops at
// INT_MAX. Negative amounts follow plain addition: -50 + 100 = 50. The cases pair large amounts
// with both the first and the last day's reward.
TEST(DailyBonus, CoinsStopAtTheLargestStorableNumber) {
  struct Case {
    int coins, day, claimed;
    int coinsAfter;
  };
  const Case cases[] = {
      {INT_MAX - 100, 0, 0, INT_MAX},  // lands exactly on the largest
      {INT_MAX - 50, 0, 3, INT_MAX},
      {INT_MAX, 6, 6, INT_MAX},
      {-50, 0, 0, 50},  // a negative stored amount is added to, not wrapped
      {INT_MIN, 6, 0, INT_MIN + 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("coin " + std::to_string(c.coins) + ", day " + std::to_string(c.day));
    test::TestEngine t;
    seed(t, kKeyCoin, c.coins);
    seed(t, kKeyBonusDay, c.day);
    seed(t, kKeyBonusesClaimed, c.claimed);
    // The counter must match the schedule entry for the number already claimed, or the bonus is
    // not due and collect pays nothing. The claimed count is used as an index, so it has to stay
    // within the schedule.
    seed(t, kKeyBonusCounter, kBonusSchedule[static_cast<std::size_t>(c.claimed)]);
    Scene_DailyBonus* bonus = test::start<Scene_DailyBonus>(t);
    const BonusNodes view(bonus);
    t.tapNode(view.collectButton);
    EXPECT_EQ(stored(t, kKeyCoin), c.coinsAfter);
    // The claim is counted even when no coin could be added, as with INT_MAX.
    EXPECT_EQ(stored(t, kKeyBonusesClaimed), c.claimed + 1);
    t.run(0.6);
    EXPECT_EQ(view.coinLabel->string(), std::to_string(c.coinsAfter));
  }
}

// Another window or tab of the game claimed the bonus while this screen was up, or none is due (every
// bonus claimed, a day counter not at the next one): collect pays nothing, and the game goes on.
TEST(DailyBonus, ABonusNoLongerDueIsNotPaid) {
  struct Case {
    const char* name;
    int claimedAfterOpening, counterAfterOpening;
  };
  const Case cases[] = {
      {"claimed in another tab", 1, 0},
      {"every bonus claimed", 7, 0},
      {"the counter not at the next bonus", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestEngine t;
    seed(t, kKeyCoin, 100);
    seed(t, kKeyBonusesClaimed, 0);
    seed(t, kKeyBonusCounter, 0);
    Scene_DailyBonus* bonus = test::start<Scene_DailyBonus>(t);
    const BonusNodes view(bonus);
    // Changed after the screen opened on a bonus that was due, so the refusal has to come from a
    // fresh look at the store when collect is tapped.
    seed(t, kKeyBonusesClaimed, c.claimedAfterOpening);
    seed(t, kKeyBonusCounter, c.counterAfterOpening);
    t.tapNode(view.collectButton);
    t.run(0.6);
    EXPECT_EQ(stored(t, kKeyCoin), 100);
    // The count keeps the value set from outside: a refused claim must not raise it.
    EXPECT_EQ(stored(t, kKeyBonusesClaimed), c.claimedAfterOpening);
    EXPECT_EQ(view.coinLabel->string(), "100");
    // Time for the move and its fade to finish, because the check is on the scene actually
    // running, not on a requested change.
    t.run(3.0);
    EXPECT_EQ(t.director().runningScene()->name(), "Scene_Selection");
  }
}

}  // namespace
