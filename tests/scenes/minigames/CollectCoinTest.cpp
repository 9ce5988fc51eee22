#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "scenes/minigames/Scene_Collect_Coin.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/LevelNodes.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The game pushed over a stand-in for the level, as the level pushes it.
class CollectCoin : public testing::Test {
 protected:
  void SetUp() override {
    t.addPicture("scc_coin.png", 80, 80);
    t.addPicture("scc_pot.png", 170, 140);
    t.addPicture("shs_bar.png", 354, 34);
    t.addPicture("c_btn_next.png", 120, 120);
    below = t.runPlainScene("Level");
    t.director().pushScene(Scene_Collect_Coin::createScene());
    t.frame(0);
    game = finger.screen<Scene_Collect_Coin>();
  }
  void runTo(double time) { t.run(time - t.now()); }
  // Runs frame by frame until the condition holds; false if it does not within `limit` seconds.
  bool runUntil(const std::function<bool()>& condition, double limit) {
    return finger.waitFor(condition, limit);
  }
  int clicks() const { return finger.played("m_click.mp3"); }
  // Catches so far: each one is heard.
  int catches() const { return finger.played("m_drop.mp3"); }
  // Drops coin i straight into the pot, for the next catch test to find.
  void dropIntoPot(int i) {
    coin(i)->stopAllActions();
    coin(i)->setPosition(pot()->position());
  }
  // Drops coins into the pot one at a time until `n` have been caught.
  void catchUntil(int n) {
    for (int i = 0; catches() < n; ++i) {
      const int before = catches();
      dropIntoPot(i % Scene_Collect_Coin::kCoinCount);
      ASSERT_TRUE(runUntil([&] { return catches() > before; }, 0.3));
    }
  }
  bool over() const { return doneButton()->isVisible(); }

  // The game's things as its node tree shows them.
  eng::Sprite* coin(int i) const { return nodes().sprite("scc_coin.png", static_cast<std::size_t>(i)); }
  std::vector<eng::Node*> coins() const { return test::findAllByImage(game, "scc_coin.png"); }
  eng::Sprite* pot() const { return nodes().sprite("scc_pot.png"); }
  eng::ProgressTimer* catchBar() const {
    return dynamic_cast<eng::ProgressTimer*>(test::findByImage(game, "shs_bar.png"));
  }
  eng::MenuItemImage* doneButton() const { return nodes().button("c_btn_next.png"); }
  test::LevelNodes nodes() const { return test::LevelNodes(game); }

  test::TestEngine t;
  test::LevelDriver finger{t};
  eng::Layer* below = nullptr;
  Scene_Collect_Coin* game = nullptr;
};

// `lane` has a meaning only where `moves` is true; the other rows leave it at 0.
struct LaneCase {
  double x;
  bool moves;
  double lane;
};
void PrintTo(const LaneCase& c, std::ostream* os) { *os << "x=" << c.x; }

class CollectCoinLanes : public CollectCoin, public testing::WithParamInterface<LaneCase> {};

TEST_P(CollectCoinLanes, ATapMovesThePotUnderItsLaneOrNowhere) {
  const LaneCase c = GetParam();
  runTo(0.5);
  t.tap({c.x, 600});
  runTo(0.7);
  const eng::Vec2 p = pot()->position();
  if (c.moves) {
    EXPECT_DOUBLE_EQ(p.x, c.lane);
    EXPECT_DOUBLE_EQ(p.y, 198);
  } else {
    EXPECT_DOUBLE_EQ(p.x, 320);
    EXPECT_DOUBLE_EQ(p.y, 248);
  }
}

// The rows sit on the edges of the bands: 81 to 269 leads to 120, 270 to 369 to 320, and 371 to
// 559 to 520. The values 80, 370 and 560 belong to no lane and leave the pot alone.
INSTANTIATE_TEST_SUITE_P(Bands, CollectCoinLanes,
                         testing::Values(LaneCase{10, false, 0}, LaneCase{80, false, 0},
                                         LaneCase{81, true, 120}, LaneCase{269, true, 120},
                                         LaneCase{270, true, 320}, LaneCase{369, true, 320},
                                         LaneCase{370, false, 0}, LaneCase{371, true, 520},
                                         LaneCase{559, true, 520}, LaneCase{560, false, 0},
                                         LaneCase{639, false, 0}));

TEST_F(CollectCoin, TheLateCoinsFirstFallTwentyAndThirtySecondsAfterTheFirstRound) {
  // The first round of runs starts 0.2 s after creation.
  const double start = 0.2;
  for (auto [i, wait] : {std::pair{3, 20.0}, std::pair{5, 30.0}}) {
    runTo(start + wait - 0.05);
    EXPECT_DOUBLE_EQ(coin(i)->position().y, 1248) << "coin " << i;
    runTo(start + wait + 0.25);
    EXPECT_LT(coin(i)->position().y, 1248) << "coin " << i;
    EXPECT_DOUBLE_EQ(coin(i)->position().x, i == 3 ? 120 : 520);
  }
}

TEST_F(CollectCoin, ACaughtCoinLeavesTheFallAndComesBackAfterItsFirstWait) {
  runTo(0.5);
  t.tap({120, 600});
  eng::Sprite* first = coin(0);
  ASSERT_TRUE(runUntil([&] { return catches() == 1; }, 6));
  const double caught = t.now();
  EXPECT_EQ(catchBar()->percentage(), 5);
  EXPECT_EQ(t.sounds().back(), "m_drop.mp3");
  const eng::Vec2 at = first->position();
  const double turn = first->rotation();
  t.run(0.05);
  EXPECT_EQ(first->position(), at) << "stopped at once";
  t.run(0.1);
  EXPECT_DOUBLE_EQ(first->position().y, 1248);
  // It waits its first second again from the next round (at most 0.2 s after it went back).
  runTo(caught + 0.15 + 0.9);
  EXPECT_DOUBLE_EQ(first->position().y, 1248);
  runTo(caught + 0.15 + 0.2 + 1.0 + 0.2);
  EXPECT_LT(first->position().y, 1248);
  EXPECT_EQ(first->rotation(), turn) << "a caught coin no longer turns";
  EXPECT_EQ(catches(), 1) << "caught once";
  EXPECT_EQ(catchBar()->percentage(), 5);
}

TEST_F(CollectCoin, TheGameEndsWithinHalfASecondOfTheTwentiethCatch) {
  runTo(0.5);
  catchUntil(18);
  EXPECT_EQ(catchBar()->percentage(), 90);
  dropIntoPot(1);
  ASSERT_TRUE(runUntil([&] { return catches() == 19; }, 0.3));
  dropIntoPot(4);
  ASSERT_TRUE(runUntil([&] { return catches() == 20; }, 0.3));
  const double full = t.now();
  EXPECT_EQ(catchBar()->percentage(), 100);
  EXPECT_FALSE(over());
  // A catch in the last half second still counts, and the bar stays full.
  dropIntoPot(2);
  ASSERT_TRUE(runUntil([&] { return catches() == 21; }, 0.3));
  EXPECT_EQ(catchBar()->percentage(), 100);
  ASSERT_TRUE(runUntil([&] { return over(); }, 1));
  EXPECT_LE(t.now() - full, 0.5 + kFrame);
  for (eng::Node* c : coins()) EXPECT_FALSE(c->isVisible());

  // Nothing is caught or moved any more.
  dropIntoPot(0);
  dropIntoPot(3);
  t.run(5);
  EXPECT_EQ(catches(), 21);
  t.tap({120, 600});
  t.run(0.3);
  EXPECT_DOUBLE_EQ(pot()->position().x, 320);
}

TEST_F(CollectCoin, PlayedByLookingAtTheCoinsItEndsAndTheDoneButtonPopsBackOnce) {
  // A child who taps the lane of the lowest coin still coming down, and now and then somewhere wrong.
  int taps = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        if (++taps % 12 == 0) {
          const eng::Node* lowest = nullptr;
          for (const eng::Node* c : coins())
            if (c->position().y > 200 && c->position().y < 1100 &&
                (!lowest || c->position().y < lowest->position().y))
              lowest = c;
          t.tap({taps % 120 == 0 ? 600.0 : lowest ? lowest->position().x : 370.0, 500});
        }
        return over();
      },
      240));
  EXPECT_GE(catches(), 20);
  EXPECT_EQ(catchBar()->percentage(), 100);

  const int before = clicks();
  t.tapNode(doneButton());
  t.tapNode(doneButton());
  t.frame();
  EXPECT_EQ(clicks(), before + 1);
  t.run(0.5);
  EXPECT_EQ(t.director().depth(), 1u);
  EXPECT_EQ(t.director().runningScene(), below->scene());
}

TEST_F(CollectCoin, TheBackKeyGoesHomeAloneOnTheStackAndLatchesForASecond) {
  runTo(1.5);
  const int before = clicks();
  t.back();
  t.back();
  EXPECT_EQ(clicks(), before + 1) << "the second press is latched";
  // The game stops where it is: no more runs, catches or end.
  t.frame();
  t.run(1.2);
  EXPECT_EQ(t.director().depth(), 1u);
  ASSERT_NE(t.director().runningScene(), nullptr);
  EXPECT_EQ(t.director().runningScene()->name(), "Scene_Home");
  std::vector<std::string> changes;
  for (const auto& e : t.events("scene")) changes.push_back(e.str("op") + " " + e.str("scene"));
  EXPECT_EQ(std::count(changes.begin(), changes.end(), "replace Scene_Home"), 1);
}

TEST_F(CollectCoin, AtCreationItPreparesTheHomeInterstitial) {
  auto ads = t.events("ad");
  ASSERT_FALSE(ads.empty());
  EXPECT_EQ(ads.back().str("op"), "cache");
  EXPECT_EQ(ads.back().str("slot"), "home");
}

TEST_F(CollectCoin, TheIdleHandTapsTheLaneOfTheCoinThePotIsNotUnderAndATapThereMovesThePot) {
  std::vector<eng::Event> shows;
  while (t.now() < 30 && shows.empty()) {
    t.frame();
    for (const auto& e : t.events("hint"))
      if (e.str("op") == "show") shows.push_back(e);
  }
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_GE(shows[0].t, 6.0) << "not before six idle seconds";
  const double lane = shows[0].num("x");
  EXPECT_TRUE(lane == 120 || lane == 520) << lane;
  EXPECT_NE(lane, pot()->position().x);
  ASSERT_TRUE(game->stuckHint().showing());

  // Once it has glided in, a tap where the finger points is a tap on the lane below it.
  t.run(0.8);
  t.tap(game->stuckHint().hand()->position());
  EXPECT_FALSE(game->stuckHint().showing());
  t.run(0.2);
  EXPECT_DOUBLE_EQ(pot()->position().x, lane);
  EXPECT_EQ(clicks(), 0) << "lanes and the hint are silent";
}

}  // namespace
