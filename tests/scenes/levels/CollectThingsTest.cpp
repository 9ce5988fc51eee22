// Collect Things on the headless clock with the real pictures, played through the touch path.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "defs/StoreKeys.h"
#include "engine/assets/PictureHeader.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Texture.h"
#include "scenes/levels/Scene_Collect_Things.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/LevelNodes.h"

namespace {

// Plays the Collect Things level by touch and checks its timing, its order of tasks and its end.
// The fixture opens the level, looks its nodes up into `view`, and runs the clock until the tray
// stands ready; each helper then plays one task. The tasks go in tray order, toothpaste, brush,
// coin game, grinder, because a button answers only in its turn. The two mini-games are not played
// through: the helpers wait for the pushed scene and pop it. A test that replaces the scene must
// set `level` and call `view.find` again, since both point into the old tree.
constexpr double kFrame = 1.0 / 60;
constexpr std::array<eng::Vec2, 4> kTrayHome = {{{120, 128}, {260, 128}, {400, 128}, {520, 128}}};

// The level's nodes, found in its tree by picture when it opens.
struct Nodes {
  // Call this right after the level opens, before anything has moved or shrunk, because the
  // stones' boxes are measured here and kept.
  void find(eng::Node* level) {
    const test::LevelNodes f(level);
    itemTray = f.sprite("sct_bar.png");
    collectedOverlays = f.group<4>("sct_btnItemsCollect_");
    trayButtons = f.group<4>("sct_btn_");
    itemPopup = f.sprite("soh_bpop.png");
    grinder = f.sprite("sct_machine.png");
    grinderMesh = f.sprite("sct_mesh_piece.png");
    stones = f.group<4>("sct_stone_");
    // A ground stone ends at scale 0, so its live box would no longer mark the place to tap. These
    // copies keep the place.
    for (std::size_t i = 0; i < stones.size(); ++i) stoneRects[i] = stones[i]->boundingBox();
    brush = f.sprite("sct_brush.png");
    brushButtons = f.group<3>("sct_brush_btn_");
    for (std::size_t i = 0; i < finalEffects.size(); ++i)
      finalEffects[i] = f.effect("p_final_screen.plist", i);
    coinLabel = test::LevelNodes::labelUnder(level);
    doneButton = f.button("c_btn_next.png");
    completePopup = f.sprite("c_complete.png");
  }
  eng::Sprite* itemTray = nullptr;
  std::array<eng::Sprite*, 4> collectedOverlays{};
  std::array<eng::Sprite*, 4> trayButtons{};
  eng::Sprite* itemPopup = nullptr;
  eng::Sprite* grinder = nullptr;
  eng::Sprite* grinderMesh = nullptr;
  std::array<eng::Sprite*, 4> stones{};
  std::array<eng::Rect, 4> stoneRects{};
  eng::Sprite* brush = nullptr;
  std::array<eng::Sprite*, 3> brushButtons{};
  std::array<eng::ParticleSystem*, 3> finalEffects{};
  eng::Label* coinLabel = nullptr;
  eng::MenuItemImage* doneButton = nullptr;
  eng::Sprite* completePopup = nullptr;
};

class CollectThings : public testing::Test {
 protected:
  // The asset pack is set up before the scene is created, and one frame runs before the lookup.
  // The assertion leaves SetUp on a null level, so `find` never walks one. The last button knocks
  // at about 3.2 s, so by 3.5 s the whole tray can be tapped.
  void SetUp() override {
    t.useAssetPack();
    t.director().runWithScene(Scene_Collect_Things::createScene());
    t.frame();
    level = d.screen<Scene_Collect_Things>();
    ASSERT_NE(level, nullptr);
    view.find(level);
    d.runTo(3.5);  // the tray and its four buttons are in
  }
  eng::Sprite* tray(int n) const { return view.trayButtons[static_cast<std::size_t>(n)]; }
  // From the tap on a mini-game's button: wait until it has slid in, then leave it as its done button does.
  void leaveMiniGame() {
    // The push comes 0.5 s after the tap and the slide takes 1.0 s, so 3 s is ample. Waiting for
    // the transition to end as well keeps the pop from cutting into the slide.
    ASSERT_TRUE(d.waitFor([&] { return t.director().depth() == 2 && !t.director().inTransition(); }, 3));
    t.director().popScene();
    t.frame();
    // The level is the first child of its scene, so this shows that the same level object, not a
    // new one, is on top again.
    ASSERT_EQ(t.director().runningScene()->children().front().get(), level);
  }
  void toothpaste() {
    d.tapNode(tray(0));
    leaveMiniGame();
  }
  // Needs the toothpaste task done. The first wait covers the card's opening, during which the
  // colours do not answer; the second covers its closing, after which the stage is done and the
  // tray answers again.
  void brush() {
    d.tapNode(tray(1));
    d.wait(0.7);
    d.tapNode(view.brushButtons[1]);
    d.wait(1.5);
  }
  void coinGame() {
    d.tapNode(tray(2));
    leaveMiniGame();
  }
  // Only opens the grinder card; the stones are left to `grind`. Needs the coin game done.
  void grinder() {
    d.tapNode(tray(3));
    d.wait(0.7);
  }
  // Taps the stored place, not the node, so it also works for a stone that has already been
  // ground. The wait lets the sequence finish, because a tap on another stone during it is
  // ignored.
  void grind(int i) {
    d.tap(view.stoneRects[static_cast<std::size_t>(i)].center());
    d.wait(2.6);
  }
  int clicks() const { return d.played("m_click.mp3"); }
  // A snapshot to compare before and after taps that should do nothing. Brush and grinder have an
  // entry for "neither waiting nor opening", so a card that starts to open, or gets past opening,
  // shows up even when no stage has become done.
  std::array<bool, 8> flags() const {
    return {level->stage("toothpaste")->done(),
            level->stage("brush")->opening(),
            (!level->stage("brush")->waiting() && !level->stage("brush")->opening()),
            level->stage("brush")->done(),
            level->stage("coin game")->done(),
            (!level->stage("grinder")->waiting() && !level->stage("grinder")->opening()),
            level->busy(),
            level->stage("grinder")->done()};
  }

  // `d` is built from `t`, so `t` has to be declared first.
  test::TestEngine t;
  test::LevelDriver d{t};
  Scene_Collect_Things* level = nullptr;
  Nodes view;
};

TEST_F(CollectThings, TheTraySlidesInAndItsButtonsDropInTurn) {
  EXPECT_EQ(view.itemTray->position(), eng::Vec2(320, 548));
  for (int n = 1; n < 4; ++n) EXPECT_EQ(tray(n)->position(), kTrayHome[static_cast<std::size_t>(n)]) << n;
  // The first button, where a child begins, wobbles: bobbing up by at most 5 and turning.
  EXPECT_EQ(tray(0)->position().x, kTrayHome[0].x);
  // The 1e-6 absorbs rounding at the ends of the bob, so a button exactly at home or exactly 5
  // above it still passes.
  EXPECT_GE(tray(0)->position().y, kTrayHome[0].y - 1e-6);
  EXPECT_LE(tray(0)->position().y, kTrayHome[0].y + 5 + 1e-6);
  EXPECT_NE(tray(0)->rotation(), 0);
  std::vector<double> knocks;
  for (const auto& e : t.events("sound"))
    if (e.str("file") == "m_btn.mp3") knocks.push_back(e.t);
  ASSERT_EQ(knocks.size(), 4u);
  // The knocks are expected at 2.3, 2.6, 2.9 and 3.2 s, each within two frames, about 0.033 s. The
  // size is asserted first because the loop indexes four entries.
  for (int n = 0; n < 4; ++n) EXPECT_NEAR(knocks[static_cast<std::size_t>(n)], 2.3 + 0.3 * n, 2 * kFrame);
}

// How far the level has come, and the tray buttons that must not answer there.
struct Stage {
  const char* name;
  // Counts helpers played from the start, 0 to 4. At 4 the grinder card is open but no stone has
  // been ground.
  int tasksDone;
  // Indices into the tray, from 0. The button whose turn it is must be left out, since a tap on it
  // would start its task.
  std::vector<int> idleButtons;
};

class CollectThingsOutOfTurn : public CollectThings, public testing::WithParamInterface<Stage> {};

TEST_P(CollectThingsOutOfTurn, TrayButtonsOutOfTurnOrTwiceDoNothingNotEvenAClick) {
  // The steps add up: a value of 2 plays toothpaste and then brush, which leaves button 2 as the
  // next to answer.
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
  // Longer than the half second between a tap and the push of a mini-game, so a push wrongly
  // started by one of these taps would already show in the depth below.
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
    // The coin game answers only after the brush. The toothpaste task was already started by the
    // loop's first pass, so only the brush is missing.
    if (g.button == 2) brush();
    const double tapped = t.now();
    d.tapNode(tray(g.button));
    ASSERT_TRUE(d.waitFor([&] { return t.director().depth() == 2; }, 1));
    EXPECT_NEAR(t.now() - tapped, 0.5, 2 * kFrame);
    EXPECT_EQ(t.director().runningScene()->name(), g.game);
    EXPECT_TRUE(view.collectedOverlays[static_cast<std::size_t>(g.button)]->isVisible());
    // The slide is timed from the frame in which the depth became 2, apart from the half second
    // before the push.
    const double pushed = t.now();
    ASSERT_TRUE(d.waitFor([&] { return !t.director().inTransition(); }, 2));
    EXPECT_NEAR(t.now() - pushed, 1.0, 2 * kFrame);
    t.director().popScene();
    t.frame();
  }
}

TEST_F(CollectThings, AButtonStillDroppingInStopsWhereItIsAndStillWorks) {
  // SetUp has already run past the drop-in, so the level is opened afresh to catch a button in
  // motion.
  t.director().replaceScene(Scene_Collect_Things::createScene());
  t.frame();
  level = d.screen<Scene_Collect_Things>();
  view.find(level);
  d.wait(2.0);  // the first button is on its way down
  const eng::Vec2 midway = tray(0)->position();
  // Strict bounds on both sides, here -968 and 128, prove the button is neither at its start nor
  // home. Without them, the check that it stays put could pass on a button that was not moving.
  ASSERT_GT(midway.y, kTrayHome[0].y - 1096);
  ASSERT_LT(midway.y, kTrayHome[0].y);
  d.tapNode(tray(0));
  d.wait(0.3);
  EXPECT_EQ(tray(0)->position(), midway);
  // Only about 0.3 s have passed since the tap, before the mini-game is pushed, so the stage
  // counts as done from the tap and not from the return.
  EXPECT_TRUE(level->stage("toothpaste")->done());
}

TEST_F(CollectThings, TheBrushColoursIgnoreTouchesWhileTheBrushCloses) {
  toothpaste();
  d.tapNode(tray(1));
  d.tapNode(view.brushButtons[0]);  // still growing: not offered yet
  EXPECT_FALSE(level->stage("brush")->taken());
  d.wait(0.7);
  ASSERT_TRUE((!level->stage("brush")->waiting() && !level->stage("brush")->opening()));
  d.tapNode(view.brushButtons[1]);
  // Buttons count from 0 and pictures from 1, so button 1 gives picture 2.
  EXPECT_EQ(view.brush->imageFile(), "sct_brush_2.png");
  EXPECT_TRUE(view.collectedOverlays[1]->isVisible());
  const int clicksAfterChoice = clicks();
  d.wait(0.3);
  // The card is still closing here. Neither a click nor a change of picture may follow, so the
  // first choice stands.
  d.tapNode(view.brushButtons[0]);
  d.tapNode(view.brushButtons[2]);
  EXPECT_EQ(clicks(), clicksAfterChoice);
  EXPECT_EQ(view.brush->imageFile(), "sct_brush_2.png");
  d.wait(0.8);
  EXPECT_TRUE(level->stage("brush")->done());
  EXPECT_FALSE(level->busy());
  for (auto* b : view.brushButtons) EXPECT_FALSE(b->isVisible());
  d.wait(0.5);
  EXPECT_EQ(view.itemPopup->scale(), 0);
  EXPECT_EQ(view.brush->scale(), 0);
}

TEST_F(CollectThings, AGroundStonesPlaceRunsItsSequenceAgainAndTheDoneButtonWaitsForFourDifferentStones) {
  toothpaste();
  brush();
  coinGame();
  grinder();
  ASSERT_TRUE((!level->stage("grinder")->waiting() && !level->stage("grinder")->opening()));
  grind(0);
  EXPECT_TRUE(level->stage("grinder")->partDone(0));
  EXPECT_EQ(view.stones[0]->scale(), 0);
  const int pops = d.played("m_popUp.mp3");
  grind(0);  // its first place again: the stone, invisible at scale 0, is ground once more
  EXPECT_EQ(d.played("m_popUp.mp3"), pops + 1);
  EXPECT_EQ(view.grinderMesh->position(), eng::Vec2(322, 488));
  // Two runs of stone 0 count as one part, so the stage still needs stones 1, 2 and 3.
  EXPECT_FALSE(level->stage("grinder")->done());
  grind(1);
  grind(2);
  EXPECT_FALSE(view.doneButton->isVisible());
  d.tap(view.stoneRects[3].center());
  d.tap(view.stoneRects[2].center());  // another stone while the fourth falls: nothing
  // Stone 2 was ground before and is at rest, so any running action on it would mean the tap had
  // been taken.
  EXPECT_EQ(view.stones[2]->numberOfRunningActions(), 0u);
  d.wait(2.5);
  ASSERT_TRUE(level->stage("grinder")->done());
  // The stage is done before its button shows. The next line allows the button 0.8 s plus two
  // frames to appear.
  EXPECT_FALSE(view.doneButton->isVisible());
  EXPECT_TRUE(d.waitUntilShown(view.doneButton, 0.8 + 2 * kFrame));
  EXPECT_FALSE(level->busy());
  EXPECT_TRUE(view.collectedOverlays[3]->isVisible());
  EXPECT_FALSE(view.grinder->isVisible());
}

// The card grows for the grinder past the other close-ups' size (every close-up shares its picture, drawn
// for scale 1), yet its whole picture stays on the canvas through the pop-in and a stone's grinding.
TEST_F(CollectThings, TheGrinderCardGrowsAndStaysWhollyOnTheCanvas) {
  toothpaste();
  brush();
  coinGame();
  // What the card's picture draws (its stored rectangle), on the canvas at the card's scale.
  eng::PictureHeader head;
  ASSERT_EQ(eng::readPictureHeader(view.itemPopup->texture()->path(), head), "");
  // Stored offsets run from the picture's top left with y down, while the canvas has y up, so y is
  // flipped about the card's centre. For example, a 600 by 800 picture storing 500 by 700 at (50,
  // 40), centred on (320, 548) at scale 1, gives left 70, top 908 and bottom 208.
  auto drawn = [&] {
    const double s = view.itemPopup->scale();
    const eng::Vec2 c = view.itemPopup->position();
    const double left = c.x + (head.storedX - head.width / 2.0) * s;
    const double top = c.y + (head.height / 2.0 - head.storedY) * s;
    const double bottom = c.y + (head.height / 2.0 - head.storedY - head.storedHeight) * s;
    return eng::Rect{left, bottom, head.storedWidth * s, top - bottom};
  };
  d.tapNode(tray(3));
  double largest = 0;
  // 240 frames, or four seconds. The stone is tapped at frame 60, one second in, when the card has
  // finished opening. Every pass checks the bounds before it advances the clock, so a brief
  // overshoot is caught too.
  for (int i = 0; i < 60 * 4; ++i) {  // the pop-in, then a stone ground
    if (i == 60) d.tap(view.stoneRects[0].center());
    const eng::Rect r = drawn();
    largest = std::max(largest, view.itemPopup->scale());
    ASSERT_GE(r.minX(), 0) << "frame " << i;
    ASSERT_LE(r.maxX(), 640) << "frame " << i;
    ASSERT_GE(r.minY(), 0) << "frame " << i;
    ASSERT_LE(r.maxY(), 1096) << "frame " << i;
    t.frame();
  }
  EXPECT_GT(largest, 1.1);  // larger than the other close-ups' cards
}

TEST_F(CollectThings, ToothpasteCoinsShowInTheCounterWithinAFifthOfASecondOfReturning) {
  d.tapNode(tray(0));
  ASSERT_TRUE(d.waitFor([&] { return t.director().depth() == 2 && !t.director().inTransition(); }, 3));
  // What the mini-game does: 3 coins per step stored at once, 15 in all.
  for (int step = 1; step <= 5; ++step) t.engine().store().setInteger(kKeyCoin, 3 * step);
  d.wait(1.0);
  EXPECT_EQ(view.coinLabel->string(), "0");  // paused underneath
  t.director().popScene();
  t.frame();
  // Each write replaced the stored total, 3, 6, 9, 12, 15, so the resumed counter must reach 15
  // and not the sum of the writes.
  EXPECT_TRUE(d.waitFor([&] { return view.coinLabel->string() == "15"; }, 0.2 + kFrame));
}

TEST_F(CollectThings, TheDoneButtonRunsTheOutroAndTheLevelCompleteMoment) {
  toothpaste();
  brush();
  coinGame();
  grinder();
  for (int i = 0; i < 4; ++i) grind(i);
  ASSERT_TRUE(d.waitUntilShown(view.doneButton, 1));
  d.tapNode(view.doneButton);
  d.tapNode(view.doneButton);  // hidden now
  EXPECT_FALSE(view.doneButton->isVisible());
  EXPECT_TRUE(level->busy());
  const double pressed = t.now();
  ASSERT_TRUE(d.waitFor([&] { return d.played("m_scene_done.mp3") == 1; }, 3));
  EXPECT_NEAR(t.now() - pressed, 1.6, 2 * kFrame);
  for (int n = 0; n < 4; ++n)
    EXPECT_EQ(tray(n)->position(), kTrayHome[static_cast<std::size_t>(n)] + eng::Vec2(0, -640)) << n;
  // The tray ends 600 to the right of its place at x 320, with its centre beyond the 640 wide
  // canvas.
  EXPECT_EQ(view.itemTray->position(), eng::Vec2(920, 548));
  EXPECT_TRUE(view.finalEffects[1]->isEmitting());
  EXPECT_TRUE(view.finalEffects[2]->isEmitting());
  ASSERT_TRUE(d.waitUntilShown(view.completePopup, 3.7));
  d.wait(1.4);
  // The middle of the 640 by 1096 canvas. The wait above lets the pop-up settle at full size
  // first.
  EXPECT_EQ(view.completePopup->position(), eng::Vec2(320, 548));
  EXPECT_EQ(view.completePopup->scale(), 1);
}

TEST_F(CollectThings, TheBackKeyInEitherMiniGameLeavesHomeAloneOnTheStack) {
  for (int button : {0, 2}) {
    SCOPED_TRACE(button);
    if (button == 2) {
      // The first pass ended on the home screen, so the second needs a new level, with the tasks
      // before the coin game played again.
      t.director().replaceScene(Scene_Collect_Things::createScene());
      t.frame();
      level = d.screen<Scene_Collect_Things>();
      view.find(level);
      // The clock runs on from the first pass, so the wait is counted from now and not from zero
      // as in SetUp.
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
    // The home screen must replace the mini-game and also remove the level paused beneath it;
    // otherwise the depth would be 2.
    EXPECT_EQ(t.director().depth(), 1u);
    EXPECT_EQ(clicks(), clicksBefore + 1);
  }
}

}  // namespace
