// Collect Things on the headless clock with the real pictures, played through the touch path.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "defs/StoreKeys.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/Scene_Collect_Things.h"
#include "tests/scenes/levels/LevelDriver.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class CollectThings : public testing::Test {
 protected:
  void SetUp() override {
    t.useAssetPack();
    t.director().runWithScene(Scene_Collect_Things::createScene());
    t.frame();
    level = d.screen<Scene_Collect_Things>();
    ASSERT_NE(level, nullptr);
    d.runTo(3.5);  // the tray and its four buttons are in
  }
  eng::Sprite* tray(int n) const { return level->trayButtons[static_cast<std::size_t>(n)]; }
  // From the tap on a mini-game's button: wait until it has slid in, then leave it as its done button does.
  void leaveMiniGame() {
    ASSERT_TRUE(d.waitFor([&] { return t.director().depth() == 2 && !t.director().inTransition(); }, 3));
    t.director().popScene();
    t.frame();
    ASSERT_EQ(t.director().runningScene()->children().front().get(), level);
  }
  void toothpaste() {
    d.tapNode(tray(0));
    leaveMiniGame();
  }
  void brush() {
    d.tapNode(tray(1));
    d.wait(0.7);
    d.tapNode(level->brushButtons[1]);
    d.wait(1.5);
  }
  void coinGame() {
    d.tapNode(tray(2));
    leaveMiniGame();
  }
  void grinder() {
    d.tapNode(tray(3));
    d.wait(0.7);
  }
  void grind(int i) {
    d.tap(level->stoneRects[static_cast<std::size_t>(i)].center());
    d.wait(2.6);
  }
  int clicks() const { return d.played("m_click.mp3"); }
  std::array<bool, 8> flags() const {
    return {level->toothpasteStarted, level->brushOpening, level->brushOffered, level->brushDone,
            level->coinGameStarted,   level->grinderOpen,  level->popupOpen,    level->stonesDone};
  }

  test::TestEngine t;
  test::LevelDriver d{t};
  Scene_Collect_Things* level = nullptr;
};

TEST_F(CollectThings, TheTraySlidesInAndItsButtonsDropInTurn) {
  EXPECT_EQ(level->itemTray->position(), eng::Vec2(320, 548));
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(tray(n)->position(), level->trayHome[static_cast<std::size_t>(n)]) << n;
  std::vector<double> knocks;
  for (const auto& e : t.events("sound"))
    if (e.str("file") == "m_btn.mp3") knocks.push_back(e.t);
  ASSERT_EQ(knocks.size(), 4u);
  for (int n = 0; n < 4; ++n) EXPECT_NEAR(knocks[static_cast<std::size_t>(n)], 2.3 + 0.3 * n, 2 * kFrame);
}

// How far the level has come, and the tray buttons that must not answer there.
struct Stage {
  const char* name;
  int tasksDone;
  std::vector<int> idleButtons;
};

class CollectThingsOutOfTurn : public CollectThings, public testing::WithParamInterface<Stage> {};

TEST_P(CollectThingsOutOfTurn, TrayButtonsOutOfTurnOrTwiceDoNothingNotEvenAClick) {
  const int done = GetParam().tasksDone;
  if (done >= 1) toothpaste();
  if (done >= 2) brush();
  if (done >= 3) coinGame();
  if (done >= 4) grinder();
  const int clicksBefore = clicks();
  const auto before = flags();
  for (int n : GetParam().idleButtons) {
    d.tapNode(tray(n));
    d.tapNode(tray(n));
  }
  d.wait(1.2);
  EXPECT_EQ(clicks(), clicksBefore);
  EXPECT_EQ(flags(), before);
  EXPECT_EQ(t.director().depth(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stages, CollectThingsOutOfTurn,
                         testing::Values(Stage{"fresh", 0, {1, 2, 3}}, Stage{"afterToothpaste", 1, {0, 2, 3}},
                                         Stage{"afterBrush", 2, {0, 1, 3}},
                                         Stage{"afterCoinGame", 3, {0, 1, 2}},
                                         Stage{"grinderOpen", 4, {0, 1, 2, 3}}),
                         [](const testing::TestParamInfo<Stage>& i) { return std::string(i.param.name); });

TEST_F(CollectThings, EachMiniGameIsPushedHalfASecondAfterItsButtonWithAOneSecondSlide) {
  const struct {
    int button;
    const char* game;
  } games[] = {{0, "Scene_ToothPaste"}, {2, "Scene_Collect_Coin"}};
  for (const auto& g : games) {
    SCOPED_TRACE(g.game);
    if (g.button == 2) brush();
    const double tapped = t.now();
    d.tapNode(tray(g.button));
    ASSERT_TRUE(d.waitFor([&] { return t.director().depth() == 2; }, 1));
    EXPECT_NEAR(t.now() - tapped, 0.5, 2 * kFrame);
    EXPECT_EQ(t.director().runningScene()->name(), g.game);
    EXPECT_TRUE(level->collectedOverlays[static_cast<std::size_t>(g.button)]->isVisible());
    const double pushed = t.now();
    ASSERT_TRUE(d.waitFor([&] { return !t.director().inTransition(); }, 2));
    EXPECT_NEAR(t.now() - pushed, 1.0, 2 * kFrame);
    t.director().popScene();
    t.frame();
  }
}

TEST_F(CollectThings, AButtonStillDroppingInStopsWhereItIsAndStillWorks) {
  t.director().replaceScene(Scene_Collect_Things::createScene());
  t.frame();
  level = d.screen<Scene_Collect_Things>();
  d.wait(2.0);  // the first button is on its way down
  const eng::Vec2 midway = tray(0)->position();
  ASSERT_GT(midway.y, level->trayHome[0].y - 1096);
  ASSERT_LT(midway.y, level->trayHome[0].y);
  d.tapNode(tray(0));
  d.wait(0.3);
  EXPECT_EQ(tray(0)->position(), midway);
  EXPECT_TRUE(level->toothpasteStarted);
}

TEST_F(CollectThings, TheBrushColoursIgnoreTouchesWhileTheBrushCloses) {
  toothpaste();
  d.tapNode(tray(1));
  d.tapNode(level->brushButtons[0]);  // still growing: not offered yet
  EXPECT_FALSE(level->brushChoosing);
  d.wait(0.7);
  ASSERT_TRUE(level->brushOffered);
  d.tapNode(level->brushButtons[1]);
  EXPECT_EQ(level->brush->imageFile(), "sct_brush_2.png");
  EXPECT_TRUE(level->collectedOverlays[1]->isVisible());
  const int clicksAfterChoice = clicks();
  d.wait(0.3);
  d.tapNode(level->brushButtons[0]);
  d.tapNode(level->brushButtons[2]);
  EXPECT_EQ(clicks(), clicksAfterChoice);
  EXPECT_EQ(level->brush->imageFile(), "sct_brush_2.png");
  d.wait(0.8);
  EXPECT_TRUE(level->brushDone);
  EXPECT_FALSE(level->popupOpen);
  for (auto* b : level->brushButtons) EXPECT_FALSE(b->isVisible());
  d.wait(0.5);
  EXPECT_EQ(level->itemPopup->scale(), 0);
  EXPECT_EQ(level->brush->scale(), 0);
}

TEST_F(CollectThings, AGroundStonesPlaceRunsItsSequenceAgainAndTheDoneButtonWaitsForFourDifferentStones) {
  toothpaste();
  brush();
  coinGame();
  grinder();
  ASSERT_TRUE(level->grinderOpen);
  grind(0);
  EXPECT_TRUE(level->stoneGround[0]);
  EXPECT_EQ(level->stones[0]->scale(), 0);
  const int pops = d.played("m_popUp.mp3");
  grind(0);  // its first place again: the stone, invisible at scale 0, is ground once more
  EXPECT_EQ(d.played("m_popUp.mp3"), pops + 1);
  EXPECT_EQ(level->grinderMesh->position(), eng::Vec2(322, 488));
  EXPECT_FALSE(level->stonesDone);
  grind(1);
  grind(2);
  EXPECT_FALSE(level->doneButton->isVisible());
  d.tap(level->stoneRects[3].center());
  d.tap(level->stoneRects[2].center());  // another stone while the fourth falls: nothing
  EXPECT_EQ(level->selectedStone, 3);
  d.wait(2.5);
  ASSERT_TRUE(level->stonesDone);
  EXPECT_FALSE(level->doneButton->isVisible());
  EXPECT_TRUE(d.waitUntilShown(level->doneButton, 0.8 + 2 * kFrame));
  EXPECT_FALSE(level->popupOpen);
  EXPECT_TRUE(level->collectedOverlays[3]->isVisible());
  EXPECT_FALSE(level->grinder->isVisible());
}

TEST_F(CollectThings, ToothpasteCoinsShowInTheCounterWithinAFifthOfASecondOfReturning) {
  d.tapNode(tray(0));
  ASSERT_TRUE(d.waitFor([&] { return t.director().depth() == 2 && !t.director().inTransition(); }, 3));
  // What the mini-game does: 3 coins per step stored at once, 15 in all.
  for (int step = 1; step <= 5; ++step) t.engine().store().setInteger(kKeyCoin, 3 * step);
  d.wait(1.0);
  EXPECT_EQ(level->coinLabel->string(), "0");  // paused underneath
  t.director().popScene();
  t.frame();
  EXPECT_TRUE(d.waitFor([&] { return level->coinLabel->string() == "15"; }, 0.2 + kFrame));
  EXPECT_EQ(level->coins, 15);
}

TEST_F(CollectThings, TheDoneButtonRunsTheOutroAndTheLevelCompleteMoment) {
  toothpaste();
  brush();
  coinGame();
  grinder();
  for (int i = 0; i < 4; ++i) grind(i);
  ASSERT_TRUE(d.waitUntilShown(level->doneButton, 1));
  d.tapNode(level->doneButton);
  d.tapNode(level->doneButton);  // hidden now
  EXPECT_FALSE(level->doneButton->isVisible());
  EXPECT_TRUE(level->popupOpen);
  const double pressed = t.now();
  ASSERT_TRUE(d.waitFor([&] { return d.played("m_scene_done.mp3") == 1; }, 3));
  EXPECT_NEAR(t.now() - pressed, 1.6, 2 * kFrame);
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(tray(n)->position(), level->trayHome[static_cast<std::size_t>(n)] + eng::Vec2(0, -640)) << n;
  EXPECT_EQ(level->itemTray->position(), eng::Vec2(920, 548));
  EXPECT_TRUE(level->finalEffects[1]->isEmitting());
  EXPECT_TRUE(level->finalEffects[2]->isEmitting());
  ASSERT_TRUE(d.waitUntilShown(level->completePopup, 3.7));
  d.wait(1.4);
  EXPECT_EQ(level->completePopup->position(), eng::Vec2(320, 548));
  EXPECT_EQ(level->completePopup->scale(), 1);
}

TEST_F(CollectThings, TheBackKeyInEitherMiniGameLeavesHomeAloneOnTheStack) {
  for (int button : {0, 2}) {
    SCOPED_TRACE(button);
    if (button == 2) {
      t.director().replaceScene(Scene_Collect_Things::createScene());
      t.frame();
      level = d.screen<Scene_Collect_Things>();
      d.runTo(t.now() + 3.5);
      toothpaste();
      brush();
    }
    d.tapNode(tray(button));
    ASSERT_TRUE(d.waitFor([&] { return t.director().depth() == 2 && !t.director().inTransition(); }, 3));
    const int clicksBefore = clicks();
    d.back();
    d.back();  // latched
    ASSERT_TRUE(d.waitForScene("Scene_Home", 1.5));
    EXPECT_EQ(t.director().depth(), 1u);
    EXPECT_EQ(clicks(), clicksBefore + 1);
  }
}

}  // namespace
