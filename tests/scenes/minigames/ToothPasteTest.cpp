#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "scenes/levels/kit/StuckHint.h"
#include "scenes/minigames/Scene_ToothPaste.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/LevelNodes.h"
#include "tests/support/TestEngine.h"

namespace {

const eng::Vec2 kInBowl{320, 380};

// The game pushed over a stand-in for the level, with pictures of the real sizes.
class ToothPaste : public testing::Test {
 protected:
  void SetUp() override {
    t.addPicture("stp_oil.png", 190, 190);
    t.addPicture("stp_testTube.png", 170, 170);
    t.addPicture("stp_mint.png", 90, 90);
    t.addPicture("stp_clove.png", 80, 80);
    t.addPicture("stp_spoon.png", 80, 270);
    t.addPicture("stp_bowl_front.png", 300, 180);
    t.addPicture("c_btn_next.png", 120, 120);
    t.addPicture(StuckHint::kPicture, 110, 130);
    t.engine().storeBackend().setInteger("coin", 40);
    below = t.runPlainScene("Level");
    t.director().pushScene(Scene_ToothPaste::createScene());
    t.frame(0);
    game = finger.screen<Scene_ToothPaste>();
    t.run(1.5);  // the oil bottle has come in
  }
  // Down on `from`, ten moves along the line, up at `to`, as a finger does.
  void drag(eng::Vec2 from, eng::Vec2 to) { finger.drag(from, to, 10); }
  eng::Vec2 centreOf(const eng::Node* n) const { return test::canvasBox(n).center(); }
  int clicks() const { return finger.played("m_click.mp3"); }
  int stored() { return t.engine().storeBackend().getInteger("coin", 0); }
  bool done(const char* stage) const { return game->stage(stage)->done(); }
  bool runUntil(const std::function<bool()>& condition, double limit) {
    return finger.waitFor(condition, limit);
  }

  // Each step through the real touch path; true when it paid its coins.
  bool pourOil() {
    drag(centreOf(oilBottle()), kInBowl);
    return runUntil([&] { return done("oil"); }, 8);
  }
  bool pourTube() {
    drag(centreOf(testTube()), kInBowl);
    return runUntil([&] { return done("test tube"); }, 8);
  }
  bool dropMint() {
    drag(centreOf(mint()), kInBowl);
    return runUntil([&] { return done("mint"); }, 4);
  }
  bool dropClove() {
    drag(centreOf(clove()), kInBowl);
    return runUntil([&] { return done("clove"); }, 6);
  }

  // The game's things as its node tree shows them.
  eng::Sprite* oilBottle() const { return nodes().sprite("stp_oil.png"); }
  eng::Sprite* testTube() const { return nodes().sprite("stp_testTube.png"); }
  eng::Sprite* mint() const { return nodes().sprite("stp_mint.png"); }
  eng::Sprite* clove() const { return nodes().sprite("stp_clove.png"); }
  eng::Sprite* spoon() const { return nodes().sprite("stp_spoon.png"); }
  eng::Sprite* bowlFront() const { return nodes().sprite("stp_bowl_front.png"); }
  eng::Sprite* finishedBowl() const { return nodes().sprite("stp_bowl.png"); }
  eng::MenuItemImage* doneButton() const { return nodes().button("c_btn_next.png"); }
  eng::Label* coinLabel() const { return test::LevelNodes::labelUnder(game); }
  test::LevelNodes nodes() const { return test::LevelNodes(game); }

  test::TestEngine t;
  test::LevelDriver finger{t};
  eng::Layer* below = nullptr;
  Scene_ToothPaste* game = nullptr;
};

TEST_F(ToothPaste, EveryStepStoresItsThreeCoinsAtOnceAndTheDoneButtonPopsBack) {
  ASSERT_TRUE(pourOil());
  EXPECT_EQ(stored(), 43);
  ASSERT_TRUE(pourTube());
  EXPECT_EQ(stored(), 46);
  ASSERT_TRUE(dropMint());
  EXPECT_EQ(stored(), 49);
  ASSERT_TRUE(dropClove());
  EXPECT_EQ(stored(), 52);
  EXPECT_FALSE(game->busy());

  const double touched = t.now();
  t.tapNode(spoon());
  EXPECT_TRUE(game->stage("spoon")->taken()) << "it stirs";
  ASSERT_TRUE(runUntil([&] { return stored() == 55; }, 12));
  EXPECT_FALSE(doneButton()->isVisible());
  ASSERT_TRUE(runUntil([&] { return doneButton()->isVisible(); }, 2));
  EXPECT_NEAR(t.now() - touched, 10.2, 0.05) << "after the whole stirring";
  EXPECT_TRUE(done("spoon"));
  EXPECT_TRUE(finishedBowl()->isVisible());
  EXPECT_FALSE(bowlFront()->isVisible());
  EXPECT_EQ(coinLabel()->string(), "55");

  const int before = clicks();
  t.tapNode(doneButton());
  t.tapNode(doneButton());
  t.run(0.2);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(t.director().depth(), 1u);
  EXPECT_EQ(t.director().runningScene(), below->scene());
  EXPECT_EQ(stored(), 55);
}

struct ReleaseCase {
  const char* item;
  // How far the game is when the item is taken.
  int stepsDone;
  // Where it goes back to; the pick-up point when unset.
  bool toPickUp;
  eng::Vec2 home;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.item; }

class ToothPasteRelease : public ToothPaste, public testing::WithParamInterface<ReleaseCase> {
 protected:
  eng::Sprite* item() {
    const std::string name = GetParam().item;
    if (name == "oil") return oilBottle();
    if (name == "tube") return testTube();
    if (name == "mint") return mint();
    return clove();
  }
};

TEST_P(ToothPasteRelease, LetGoOutsideTheBowlItGoesBackAndTheGameIsFreeAgain) {
  const ReleaseCase c = GetParam();
  if (c.stepsDone >= 1) {
    ASSERT_TRUE(pourOil());
  }
  if (c.stepsDone >= 2) {
    ASSERT_TRUE(pourTube());
  }
  if (c.stepsDone >= 3) {
    ASSERT_TRUE(dropMint());
  }
  t.run(0.4);
  const eng::Vec2 from = centreOf(item());
  const int before = clicks();
  drag(from, {600, 1000});
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_TRUE(game->busy()) << "until it is back";
  t.run(0.6);
  EXPECT_FALSE(game->busy());
  const eng::Vec2 home = c.toPickUp ? from : c.home;
  if (c.toPickUp) {
    EXPECT_NEAR(centreOf(item()).x, home.x, 6);
    EXPECT_NEAR(centreOf(item()).y, home.y, 6);
  } else {
    EXPECT_EQ(item()->position(), home);
  }
  // A drag elsewhere moves nothing; the item itself can be taken again and reaches the bowl.
  const eng::Vec2 rest = item()->position();
  drag({600, 1000}, {400, 900});
  EXPECT_EQ(item()->position(), rest);
  drag(centreOf(item()), kInBowl);
  EXPECT_EQ(clicks(), before + 2);
  const int coins = stored();
  EXPECT_TRUE(runUntil([&] { return stored() == coins + 3; }, 8));
}

INSTANTIATE_TEST_SUITE_P(Items, ToothPasteRelease,
                         testing::Values(ReleaseCase{"oil", 0, false, {170, 588}},
                                         ReleaseCase{"tube", 1, false, {170, 448}},
                                         ReleaseCase{"mint", 2, true, {}},
                                         ReleaseCase{"clove", 3, false, {170, 448}}));

TEST_F(ToothPaste, ItemsOutOfTurnIgnoreTouchesWithoutAClick) {
  // Tube, mint, clove and spoon before their turn; then the tube while the oil pours.
  const int before = clicks();
  for (eng::Node* n : std::vector<eng::Node*>{testTube(), mint(), clove()}) drag(centreOf(n), kInBowl);
  t.tapNode(spoon());
  EXPECT_EQ(clicks(), before);
  EXPECT_FALSE(game->busy());
  drag(centreOf(oilBottle()), kInBowl);
  t.run(0.5);
  const eng::Vec2 tubeHome = testTube()->position();
  drag(centreOf(testTube()), kInBowl);
  drag(centreOf(oilBottle()), kInBowl);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(testTube()->position(), tubeHome) << "not taken";
  EXPECT_FALSE(game->stage("test tube")->taken());
  EXPECT_FALSE(done("test tube"));
}

TEST_F(ToothPaste, CoinsStoredWhileTheGameIsOpenAreKeptByItsAwards) {
  t.engine().storeBackend().setInteger("coin", 100);  // credited by another program after the game opened
  ASSERT_TRUE(pourOil());
  EXPECT_EQ(stored(), 103);
  t.run(0.6);  // the coin has flown to the counter
  EXPECT_EQ(coinLabel()->string(), "103");
}

TEST_F(ToothPaste, TheBackKeyGoesHomeAloneOnTheStackKeepingTheCoinsPaid) {
  ASSERT_TRUE(pourOil());
  const int before = clicks();
  t.back();
  t.back();
  EXPECT_EQ(clicks(), before + 1) << "the second press is latched";
  t.run(1.2);
  EXPECT_EQ(t.director().depth(), 1u);
  ASSERT_NE(t.director().runningScene(), nullptr);
  EXPECT_EQ(t.director().runningScene()->name(), "Scene_Home");
  EXPECT_EQ(stored(), 43);
}

// The stuck hint: the pointing hand over the next thing, and nothing else of the game changed by it.

std::vector<eng::Vec2> hintShows(const test::TestEngine& t) {
  std::vector<eng::Vec2> out;
  for (const auto& e : t.events("hint"))
    if (e.str("op") == "show") out.push_back({e.num("x"), e.num("y")});
  return out;
}

TEST_F(ToothPaste, AfterSixIdleSecondsTheHandPointsAtTheNextItemWhichATouchThroughItStillTakes) {
  t.run(4.4);  // six seconds since the game opened
  EXPECT_TRUE(hintShows(t).empty());
  t.run(0.3);
  ASSERT_EQ(hintShows(t).size(), 1u);
  EXPECT_NEAR(hintShows(t)[0].x, centreOf(oilBottle()).x, 1);
  EXPECT_NEAR(hintShows(t)[0].y, centreOf(oilBottle()).y, 1);
  ASSERT_TRUE(game->stuckHint().showing());
  t.run(0.8);  // it has glided in
  ASSERT_TRUE(test::canvasBox(game->stuckHint().hand()).contains(centreOf(oilBottle()) + eng::Vec2{20, -30}));

  // The bottle taken where the hand lies over it; the hand goes at once.
  const int before = clicks();
  drag(centreOf(oilBottle()) + eng::Vec2{20, -30}, kInBowl);
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_FALSE(game->stuckHint().showing());
  EXPECT_EQ(hintShows(t).size(), 1u);
  EXPECT_EQ(t.events("hint").back().str("op"), "hide");
  ASSERT_TRUE(runUntil([&] { return done("oil"); }, 8));
  // Not while the oil pours; six idle seconds after it, over the test tube.
  EXPECT_EQ(hintShows(t).size(), 1u);
  t.run(5.8);
  EXPECT_EQ(hintShows(t).size(), 1u);
  t.run(0.4);
  ASSERT_EQ(hintShows(t).size(), 2u);
  EXPECT_NEAR(hintShows(t)[1].x, centreOf(testTube()).x, 8);
  EXPECT_NEAR(hintShows(t)[1].y, centreOf(testTube()).y, 8);
}

// Every node but the hand, as a tree line shows it.
void snapshot(const eng::Node* n, const eng::Node* hand, std::vector<std::string>& out) {
  if (n == hand) return;
  const eng::Rect b = n->boundingBox();
  out.push_back(std::to_string(n->position().x) + "," + std::to_string(n->position().y) + " " +
                std::to_string(n->rotation()) + " " + std::to_string(n->scaleX()) + " " +
                std::to_string(n->scaleY()) + " " + std::to_string(n->opacity()) + " " +
                (n->isVisible() ? "v" : "h") + " " + std::to_string(b.size.width));
  for (const auto& c : n->children()) snapshot(c.get(), hand, out);
}

// The same idle child then the same drags, with the hint on or kept away from the start.
std::vector<std::string> playIdleThenOil(bool hinted) {
  test::TestEngine t;
  t.addPicture("stp_oil.png", 190, 190);
  t.addPicture("stp_testTube.png", 170, 170);
  t.addPicture("stp_bowl_front.png", 300, 180);
  t.addPicture(StuckHint::kPicture, 110, 130);
  t.runPlainScene("Level");
  t.director().pushScene(Scene_ToothPaste::createScene());
  t.frame(0);
  test::LevelDriver finger{t};
  auto* game = finger.screen<Scene_ToothPaste>();
  if (!hinted) game->stuckHint().suspend(true);
  t.run(9);
  EXPECT_EQ(game->stuckHint().showing(), hinted);
  finger.drag(test::canvasBox(test::LevelNodes(game).sprite("stp_oil.png")).center(), kInBowl, 10, true);
  t.run(9);
  std::vector<std::string> out = t.sounds();
  out.push_back("coin " + std::to_string(t.engine().storeBackend().getInteger("coin", 0)));
  snapshot(game, game->stuckHint().hand(), out);
  return out;
}

TEST(ToothPasteHint, ChangesNoOtherNodeNoCoinAndNoSoundButTheLineOfEachStepItCameFor) {
  std::vector<std::string> with = playIdleThenOil(true);
  const std::vector<std::string> without = playIdleThenOil(false);
  // The oil's line at the hand's first visit, once however often it dips.
  std::vector<std::string> said;
  std::erase_if(with, [&said](const std::string& s) {
    const bool line = s == "m_say_oil.mp3" || s == "m_say_tube.mp3";
    if (line) said.push_back(s);
    return line;
  });
  EXPECT_EQ(said, (std::vector<std::string>{"m_say_oil.mp3"}));
  EXPECT_EQ(with, without);
  EXPECT_NE(std::find(with.begin(), with.end(), "coin 3"), with.end());
}

}  // namespace
