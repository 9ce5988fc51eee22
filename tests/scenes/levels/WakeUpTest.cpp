// The Wake-up level on the headless clock with the real pictures, played through the touch path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "scenes/levels/Scene_WakeUp.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/LevelNodes.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Each counted move adds 2: after 112 moves the count is 224, and the 113th brings it to 226 and
// ends the task. Hair and teeth take the same number.
constexpr int kMovesToFinish = 113;
// Indexed by tool number, in the order the tasks are played. The big bottle also comes to rest at
// entry 2, its own tool's place.
constexpr std::array<eng::Vec2, 5> kTrayHome = {{{545, 830}, {545, 722}, {542, 618}, {540, 508}, {540, 418}}};

// The level's nodes, found in its tree by picture.
struct Nodes {
  // Has to run before any play, as nodes are looked up by their first picture and some change it
  // later: the character's hair and lips, and the chosen stick, which starts as the second use of
  // the first stick's picture.
  void find(eng::Node* level) {
    const test::LevelNodes f(level);
    itemTray = f.sprite("sw_bar.png");
    const auto tools = f.group<5>("sw_tool_");
    trayButtons.assign(tools.begin(), tools.end());
    coinCounter = f.sprite("c_coin_menu.png");
    coinLabel = test::LevelNodes::labelUnder(level);
    characterPopup = f.sprite("sdt_chr_pop_sleepy.png");  // her face in the close-up, sleepy at the start
    scatteredHairs = f.sprite("sdt_scatered_hairs.png");
    comb = f.sprite("sdt_comb.png");
    neatHairs = f.sprite("sdt_hairs_pop.png");
    hairsEffect = f.effect("p_hairs.plist");
    characterHair = f.sprite("sw_scatered_hairs.png");
    characterLips = f.sprite("sw_lips.png");
    yellowTeeth = f.sprite("sw_yellow_teeth.png");
    brush = f.sprite("sw_brush.png");
    bigBottle = f.sprite("sw_bottle.png");
    smallBottles = f.group<2>("sw_bottle_");
    drops = f.group<2>("sw_drop_");
    stickPopup = f.sprite("sw_stick.png");
    sticks = f.group<3>("sss_stick_");
    chosenStick = f.sprite("sss_stick_1.png", 1);
    pieces = f.group<3>("sw_btn_");
    pieceSlots = f.group<3>("sw_btn_", 1);
    doneButton = f.button("c_btn_next.png");
    completePopup = f.sprite("c_complete.png");
  }
  eng::Sprite* itemTray = nullptr;
  std::vector<eng::Sprite*> trayButtons;
  eng::Sprite* coinCounter = nullptr;
  eng::Label* coinLabel = nullptr;
  eng::Sprite* characterPopup = nullptr;
  eng::Sprite* scatteredHairs = nullptr;
  eng::Sprite* comb = nullptr;
  eng::Sprite* neatHairs = nullptr;
  eng::ParticleSystem* hairsEffect = nullptr;
  eng::Sprite* characterHair = nullptr;
  eng::Sprite* characterLips = nullptr;
  eng::Sprite* yellowTeeth = nullptr;
  eng::Sprite* brush = nullptr;
  eng::Sprite* bigBottle = nullptr;
  std::array<eng::Sprite*, 2> smallBottles{};
  std::array<eng::Sprite*, 2> drops{};
  eng::Sprite* stickPopup = nullptr;
  std::array<eng::Sprite*, 3> sticks{};
  eng::Sprite* chosenStick = nullptr;
  std::array<eng::Sprite*, 3> pieces{};
  std::array<eng::Sprite*, 3> pieceSlots{};
  eng::MenuItemImage* doneButton = nullptr;
  eng::Sprite* completePopup = nullptr;
};

class WakeUp : public testing::Test {
 protected:
  void SetUp() override {
    create();
    // The last tool lands at 2.3 + 4 * 0.3 = 3.5 s, so by 3.8 s the tray has come to rest.
    d.runTo(3.8);  // the tray and its five tools are in
  }
  // Kept apart from SetUp so that WakeUpIntro can start at the first frame. A failed ASSERT leaves
  // only this function, but gtest still skips the test body afterwards.
  void create() {
    t.useAssetPack();
    t.director().runWithScene(Scene_WakeUp::createScene());
    t.frame();
    level = d.screen<Scene_WakeUp>();
    ASSERT_NE(level, nullptr);
    view.find(level);
  }
  eng::Sprite* tool(int i) const { return view.trayButtons[static_cast<std::size_t>(i)]; }
  eng::EventDispatcher& in() { return t.engine().input(); }
  static eng::Vec2 centre(const eng::Node* n) { return test::canvasBox(n).center(); }

  // Takes the tool, then `moves` moves to and fro inside the box, one frame apart.
  void rubWith(const eng::Node* tool, const eng::Rect& box, int moves, bool lift = true) {
    // Touches are sent singly here and not through the driver's drag, because the rubbing tasks
    // count move events and the tests need an exact number of them.
    in().touchBegan(centre(tool));
    t.frame();
    moveInside(box, moves);
    // With lift false the finger stays down, and the test can go on sending moves to the same
    // hold.
    if (lift) in().touchEnded(box.center());
    t.frame();
  }
  void moveInside(const eng::Rect& box, int moves) {
    // Both points lie at mid-height, a third of the width in from either side, so each move falls
    // inside the box and counts. The count goes by events, not distance: single calls that keep
    // returning to a work just as well.
    const eng::Vec2 a{box.minX() + box.size.width / 3, box.center().y};
    const eng::Vec2 b{box.minX() + 2 * box.size.width / 3, box.center().y};
    for (int i = 0; i < moves; ++i) {
      in().touchMoved(i % 2 ? b : a);
      t.frame();
    }
  }
  void openHair() {
    d.tapNode(tool(0));
    d.wait(1.3);
  }
  void hair() {
    openHair();
    // Makes exactly the number of moves that finish the task, so the lift at the end comes after
    // the comb has already been let go by the level.
    rubWith(view.comb, view.neatHairs->boundingBox(), kMovesToFinish);
    d.wait(1.5);  // the comb is put away, then the close-up pops out
  }
  void openTeeth() {
    // Answers only after the hair is done, as each tool waits for its turn.
    d.tapNode(tool(1));
    d.wait(1.3);
  }
  void teeth() {
    openTeeth();
    rubWith(view.brush, view.yellowTeeth->boundingBox(), kMovesToFinish);
    d.wait(1.5);
  }
  void openBottles() {
    d.tapNode(tool(2));
    d.wait(0.7);
  }
  void pour(int i) {
    d.drag(centre(view.smallBottles[static_cast<std::size_t>(i)]), centre(view.bigBottle));
    // The same 4.8 s as the step-by-step pour test: 1.4 s to carry and tip the bottle, then 3.4 s
    // until it is empty and the popup is gone.
    d.wait(4.3 + 0.5);  // the pour and the pop-out
  }
  void medicine(int i = 0) {
    openBottles();
    pour(i);
    // Pouring is only half of the medicine. The tap on the filled bottle gives the dose, a stage
    // of its own, which takes 3.8 s.
    d.tapNode(view.bigBottle);
    d.wait(3.8);
  }
  void openSticks() {
    d.tapNode(tool(3));
    d.wait(0.7);
  }
  void stick(int i = 0) {
    openSticks();
    d.tap(centre(view.sticks[static_cast<std::size_t>(i)]));
    d.wait(1.0);
  }
  void openBag() {
    d.tapNode(tool(4));
    d.wait(0.7);
  }
  void placePiece(int i) {
    const auto k = static_cast<std::size_t>(i);
    // Each piece has an outline of its own here, so the target comes from the slot with the same
    // index.
    d.drag(centre(view.pieces[k]), centre(view.pieceSlots[k]));
    d.wait(1.3);
  }
  int storedCoins() { return t.engine().store().getInteger(kKeyCoin, 0); }
  // The values written to the coin key, in order. Writes to other keys are left out, so the list
  // shows each step of the balance and not just its end.
  std::vector<int> coinWrites() const {
    std::vector<int> out;
    for (const auto& e : t.events("store"))
      if (e.str("key") == kKeyCoin) out.push_back(static_cast<int>(e.num("value")));
    return out;
  }

  test::TestEngine t;
  test::LevelDriver d{t};
  Scene_WakeUp* level = nullptr;
  Nodes view;
};

TEST_F(WakeUp, TheTraySlidesInWithFiveToolsAndTheCoinCounterStaysHidden) {
  EXPECT_EQ(view.itemTray->position(), eng::Vec2(320, 548));
  for (int n = 0; n < 5; ++n) EXPECT_EQ(tool(n)->position(), kTrayHome[static_cast<std::size_t>(n)]) << n;
  std::vector<double> knocks;
  for (const auto& e : t.events("sound"))
    if (e.str("file") == "m_btn.mp3") knocks.push_back(e.t);
  ASSERT_EQ(knocks.size(), 5u);
  // Each tool knocks as it lands: 2.3, 2.6, 2.9, 3.2 and 3.5 s.
  for (int n = 0; n < 5; ++n) EXPECT_NEAR(knocks[static_cast<std::size_t>(n)], 2.3 + 0.3 * n, 2 * kFrame);
  EXPECT_FALSE(view.coinCounter->isVisible());
  EXPECT_FALSE(view.coinLabel->isVisible());
}

TEST_F(WakeUp, ToolsAnswerOnlyInTheirTurnAndAFinishedTasksToolNoMore) {
  // Starts at 1 because tool 0 is the one whose turn it is, and tapping it would open the hair
  // task.
  for (int n = 1; n < 5; ++n) d.tapNode(tool(n));
  d.wait(1.5);
  EXPECT_EQ(d.played("m_click.mp3"), 0);
  EXPECT_FALSE(level->busy());
  EXPECT_FALSE(level->stage("teeth")->opening() || level->stage("medicine")->opening() ||
               level->stage("stick")->opening() || level->stage("bag")->opening());

  hair();
  const int clicks = d.played("m_click.mp3");
  d.tapNode(tool(0));
  // Leaves out tool 1, which is now next in turn. Tool 0 is tapped just above to show that a
  // finished task does not open again.
  for (int n = 2; n < 5; ++n) d.tapNode(tool(n));
  d.wait(1.5);
  EXPECT_EQ(d.played("m_click.mp3"), clicks);
  EXPECT_FALSE(level->busy());
  EXPECT_EQ(view.characterPopup->scale(), 0);
}

class WakeUpIntro : public WakeUp {
 protected:
  void SetUp() override { create(); }
};

TEST_F(WakeUpIntro, TheFirstToolTappedWhileSlidingInStopsThereAndItsTaskRuns) {
  // That is 2.1 s, while the first tool lands at 2.3 s.
  d.runTo(1.0 + 0.5 + 0.4 + 0.2);  // half-way through its slide
  const eng::Vec2 caught = tool(0)->position();
  ASSERT_GT(caught.x, kTrayHome[0].x + 50);
  // Taps the point just read, as the tool is still moving. After five seconds it must be at that
  // very point, so the tap ends the slide for good while the task opens as usual.
  d.tap(caught);
  d.wait(5);
  EXPECT_EQ(tool(0)->position(), caught);
  EXPECT_TRUE(level->stage("hair")->ready());
  EXPECT_TRUE(view.comb->isVisible());
}

TEST_F(WakeUp, CombingEndsOnThe113thMoveInsideTheHairAndMovesOutsideNeitherCountNorFade) {
  openHair();
  EXPECT_EQ(d.played("m_popUp.mp3"), 2);  // one call-back ends both pop-ins
  const eng::Rect hairBox = view.neatHairs->boundingBox();
  // One move short of the end, with the finger left down. 112 moves of 2 give 224 for the neat
  // hair, and the tangled hair fades by the same amount: 255 - 224 = 31.
  rubWith(view.comb, hairBox, kMovesToFinish - 1, false);
  EXPECT_EQ(view.neatHairs->opacity(), 224);
  EXPECT_EQ(view.scatteredHairs->opacity(), 31);
  EXPECT_FALSE(level->stage("hair")->done());

  for (int i = 0; i < 30; ++i) {
    // x stays 20 points left of the box, so each of these moves is outside even where the height
    // overlaps it. The comb still follows the finger, and the last move, i = 29, puts it at minY +
    // 9.
    in().touchMoved({hairBox.minX() - 20, hairBox.minY() - 20 + i});
    t.frame();
  }
  EXPECT_EQ(view.neatHairs->opacity(), 224);
  EXPECT_EQ(view.scatteredHairs->opacity(), 31);
  EXPECT_EQ(view.comb->position(), eng::Vec2(hairBox.minX() - 20, hairBox.minY() + 9));

  moveInside(hairBox, 1);
  EXPECT_TRUE(level->stage("hair")->done());
  EXPECT_FALSE(level->stage("hair")->taken());
  // The task ends on the move itself, while the finger is still down. The touchEnded further down
  // then has nothing left to release.
  EXPECT_FALSE(level->busy());
  // The last step jumps from 224 to full, so no trace of the half-faded state remains in either
  // picture.
  EXPECT_EQ(view.neatHairs->opacity(), 255);
  EXPECT_EQ(view.scatteredHairs->opacity(), 0);
  EXPECT_FALSE(view.hairsEffect->isEmitting());
  // The towel sound at every 20th of the count, from 0 to 220.
  EXPECT_EQ(d.played("m_towel.mp3"), 12);
  in().touchEnded(hairBox.center());
  d.wait(1.05);
  EXPECT_EQ(view.comb->position(), eng::Vec2(140, 248));
  EXPECT_FALSE(view.comb->isVisible());
  EXPECT_EQ(view.characterHair->imageFile(), "sw_hairs.png");
}

TEST_F(WakeUp, TheRubbingCountCarriesOverFromHairToTeeth) {
  hair();
  openTeeth();
  // The close-up shows the combed hair.
  EXPECT_TRUE(view.neatHairs->isVisible());
  EXPECT_EQ(view.neatHairs->opacity(), 255);
  EXPECT_EQ(view.scatteredHairs->opacity(), 0);

  const int towelsAfterHair = d.played("m_towel.mp3");
  const eng::Rect teethBox = view.yellowTeeth->boundingBox();
  in().touchBegan(centre(view.brush));
  t.frame();
  std::vector<int> towelMoves;
  // One move at a time, so the move that set off each sound can be noted. The second condition
  // stops the loop if the task ends early.
  for (int move = 1; move <= kMovesToFinish && !level->stage("teeth")->done(); ++move) {
    const int before = d.played("m_towel.mp3");
    moveInside(teethBox, 1);
    if (d.played("m_towel.mp3") > before) towelMoves.push_back(move);
  }
  // Counting went on from 226: the first sound at 240, the 8th move, then every tenth.
  ASSERT_FALSE(towelMoves.empty());
  EXPECT_EQ(towelMoves.front(), 8);
  // Move 8 sees 226 + 7 * 2 = 240, and moves 18, 28 and so on to 108 follow, which makes eleven.
  // Starting again from 0 would give the hair's twelve sounds, the first on move 1.
  EXPECT_EQ(towelMoves.size(), 11u);
  EXPECT_EQ(d.played("m_towel.mp3"), towelsAfterHair + 11);
  EXPECT_TRUE(level->stage("teeth")->done());
  EXPECT_EQ(view.yellowTeeth->opacity(), 0);
}

TEST_F(WakeUp, AReleasedCombGoesTo165_448AndWobblesThereKeepingItsProgress) {
  openHair();
  rubWith(view.comb, view.neatHairs->boundingBox(), 20);
  EXPECT_FALSE(level->stage("hair")->taken());
  // The comb is no longer held but is still flying back, which keeps the level busy for half a
  // second.
  EXPECT_TRUE(level->busy());
  d.wait(0.5 + kFrame);
  // Back at (165, 448), bobbing up by at most the wobble's 5 points.
  EXPECT_NEAR(view.comb->position().x, 165, 1e-6);
  EXPECT_GE(view.comb->position().y, 448 - 1e-6);
  EXPECT_LE(view.comb->position().y, 453 + 1e-6);
  EXPECT_FALSE(level->busy());
  EXPECT_GT(view.comb->numberOfRunningActions(), 0u);
  // 20 moves of 2. Letting go must not reset this, so 93 more moves finish the task below.
  EXPECT_EQ(view.neatHairs->opacity(), 40);

  rubWith(view.comb, view.neatHairs->boundingBox(), kMovesToFinish - 20);
  EXPECT_TRUE(level->stage("hair")->done());
}

TEST_F(WakeUp, AReleasedBrushStaysAndTheNextDragAnywhereMovesIt) {
  hair();
  openTeeth();
  const eng::Vec2 letGo{250, 300};
  d.drag(centre(view.brush), letGo);
  EXPECT_EQ(view.brush->position(), letGo);
  // The brush does not fly home like the comb. It stays taken, and the level stays busy, until the
  // rubbing is finished.
  EXPECT_TRUE(level->stage("teeth")->taken());
  EXPECT_TRUE(level->busy());
  d.wait(1);
  EXPECT_EQ(view.brush->position(), letGo);

  d.drag({100, 150}, {120, 160});
  // The brush jumps to the finger and does not keep its old distance from it, although the touch
  // began far away.
  EXPECT_EQ(view.brush->position(), eng::Vec2(120, 160));
  in().touchBegan({100, 150});
  t.frame();
  moveInside(view.yellowTeeth->boundingBox(), kMovesToFinish);
  EXPECT_TRUE(level->stage("teeth")->done());
}

class WakeUpPour : public WakeUp, public testing::WithParamInterface<int> {};

TEST_P(WakeUpPour, EitherSmallBottleFillsTheBigOneAndBothAreHidden) {
  const int i = GetParam();
  const auto k = static_cast<std::size_t>(i);
  hair();
  teeth();
  openBottles();
  const int coins = storedCoins();
  const eng::Vec2 home = view.smallBottles[k]->position();

  // Let go short of the big bottle: back home in 0.5 s, then it wobbles.
  d.drag(centre(view.smallBottles[k]), {600, 950});
  EXPECT_FALSE(level->stage("medicine")->taken());
  d.wait(0.5 + kFrame);
  EXPECT_FALSE(level->busy());
  // Only x is compared, since the wobble that has just started moves the bottle up and down.
  EXPECT_NEAR(view.smallBottles[k]->position().x, home.x, 1e-9);
  EXPECT_GT(view.smallBottles[k]->numberOfRunningActions(), 0u);

  d.drag(home, centre(view.bigBottle));
  // A bottle let go over its target is out of the child's hand at once, while the pour runs by
  // itself and keeps the level busy.
  EXPECT_FALSE(level->stage("medicine")->taken());
  EXPECT_TRUE(level->busy());
  d.wait(1.4 + kFrame);  // carried and tipped
  EXPECT_EQ(view.smallBottles[k]->rotation(), -90);
  EXPECT_TRUE(view.drops[k]->isVisible());
  EXPECT_FALSE(view.drops[1 - k]->isVisible());
  EXPECT_EQ(d.played("m_drop.mp3"), 1);
  d.wait(3.4);
  EXPECT_TRUE(level->stage("medicine")->done());
  EXPECT_FALSE(level->busy());
  for (std::size_t b = 0; b < 2; ++b) {
    EXPECT_FALSE(view.smallBottles[b]->isVisible()) << b;
    EXPECT_FALSE(view.drops[b]->isVisible()) << b;
  }
  // One award for the pour, whichever bottle was used. The bottle let go short of the target
  // earned nothing.
  EXPECT_EQ(storedCoins(), coins + 20);

  d.tapNode(view.bigBottle);
  // The dose is checked in two parts, 2.3 s until the mouth opens and 1.5 s more until the bottle
  // is put away, the same 3.8 s that medicine() waits.
  d.wait(2.3);
  EXPECT_EQ(view.characterLips->imageFile(), "sw_lips_open.png");
  d.wait(1.5);
  EXPECT_TRUE(level->stage("dose")->done());
  EXPECT_FALSE(view.bigBottle->isVisible());
  EXPECT_EQ(view.bigBottle->position(), kTrayHome[2]);
}

// Praise and close-ups after the dose change her face, never the mouth the dose opened.
TEST_F(WakeUp, OnceTheDoseHasOpenedHerLipsNoLaterMoodChangesThem) {
  hair();
  teeth();
  medicine();
  ASSERT_EQ(view.characterLips->imageFile(), "sw_lips_open.png");
  bool surprised = false, happy = false;
  // Looks at every frame, as a mood may last only a short while. The ASSERT leaves just this
  // lambda, not the test.
  auto watch = [&](double seconds) {
    for (double s = 0; s < seconds; s += kFrame) {
      t.frame();
      surprised |= level->girl.mood() == Girl::Mood::Surprised;
      happy |= level->girl.mood() == Girl::Mood::Happy;
      ASSERT_EQ(view.characterLips->imageFile(), "sw_lips_open.png") << "at " << s << " s";
    }
  };
  d.tapNode(tool(3));
  watch(0.7);
  d.tap(centre(view.sticks[0]));
  watch(2.0);
  // Without these two the test could pass with no mood change at all, and the lips would have
  // proved nothing.
  EXPECT_TRUE(surprised);
  EXPECT_TRUE(happy);
}

INSTANTIATE_TEST_SUITE_P(Bottles, WakeUpPour, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& c) {
                           return "Bottle" + std::to_string(c.param + 1);
                         });

struct StickCase {
  const char* name;
  std::vector<int> taps;  // sticks tapped 0.2 s apart
  // The number of pop-up sounds expected after the taps, one for each stick tapped.
  int closings;
  const char* shown;
};

class WakeUpSticks : public WakeUp, public testing::WithParamInterface<StickCase> {};

TEST_P(WakeUpSticks, EachStickTappedWithinHalfASecondClosesThePopupOnceMore) {
  hair();
  teeth();
  medicine();
  openSticks();
  // Taken after the card has opened, so its own opening sound is not counted as a closing.
  const int pops = d.played("m_popUp.mp3");
  for (int i : GetParam().taps) {
    d.tap(centre(view.sticks[static_cast<std::size_t>(i)]));
    d.wait(0.2);
  }
  EXPECT_TRUE(view.chosenStick->isVisible());
  // The last stick tapped wins: after sticks 0 and 2 the third picture is shown.
  EXPECT_EQ(view.chosenStick->imageFile(), GetParam().shown);
  d.wait(1.0);
  EXPECT_EQ(d.played("m_popUp.mp3") - pops, GetParam().closings);
  EXPECT_TRUE(level->stage("stick")->done());
  EXPECT_FALSE(view.chosenStick->isVisible());
  EXPECT_EQ(view.stickPopup->scale(), 0);
}

// Side by side across the card's face (x 68 to 572), each with a finger-sized box of its own.
TEST_F(WakeUp, TheWandsStandApartAcrossTheCardsFace) {
  hair();
  teeth();
  medicine();
  openSticks();
  for (std::size_t i = 0; i < view.sticks.size(); ++i) {
    const eng::Rect box = test::canvasBox(view.sticks[i]);
    EXPECT_TRUE(view.sticks[i]->isVisible());
    EXPECT_GE(box.minX(), 68);
    EXPECT_LE(box.maxX(), 572);
    EXPECT_GE(box.size.width, 80);
    EXPECT_GE(box.size.height, 120);
    if (i > 0) {
      // Boxes that merely do not overlap are not enough. More than 40 points must lie between
      // neighbours.
      EXPECT_GT(box.minX(), test::canvasBox(view.sticks[i - 1]).maxX() + 40);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Choices, WakeUpSticks,
                         testing::Values(StickCase{"One", {1}, 1, "sss_stick_2.png"},
                                         StickCase{"TwoQuickly", {0, 2}, 2, "sss_stick_3.png"}),
                         [](const testing::TestParamInfo<StickCase>& c) {
                           return std::string(c.param.name);
                         });

TEST_F(WakeUp, APlacedPieceCanBePlacedAgainAndTheBagEndsAfterAllThree) {
  hair();
  teeth();
  medicine();
  stick();
  openBag();
  for (eng::Sprite* slot : view.pieceSlots) EXPECT_EQ(slot->opacity(), 50);
  const int coins = storedCoins();

  // Let go on the way: the piece stays taken and the next drag anywhere carries it on.
  d.drag(centre(view.pieces[0]), {100, 300});
  EXPECT_TRUE(level->stage("bag")->taken());
  // Starts away from the piece, which must still be carried to its outline, as with the brush.
  d.drag({300, 200}, centre(view.pieceSlots[0]));
  d.wait(1.3);
  EXPECT_TRUE(level->stage("bag")->partDone(0));
  EXPECT_FALSE(level->busy());
  EXPECT_EQ(view.pieces[0]->position(), view.pieceSlots[0]->position());

  // Taken off its outline and put back: counted again, nothing else changes.
  d.drag(centre(view.pieces[0]), {150, 500});
  d.drag({150, 500}, centre(view.pieceSlots[0]));
  d.wait(1.3);
  EXPECT_TRUE(level->stage("bag")->partDone(0));
  EXPECT_FALSE(level->stage("bag")->done());
  // Neither placing a piece nor placing it again pays. The award comes once, with the third piece,
  // as checked below.
  EXPECT_EQ(storedCoins(), coins);

  placePiece(1);
  EXPECT_FALSE(level->stage("bag")->done());
  placePiece(2);
  EXPECT_TRUE(level->stage("bag")->done());
  EXPECT_EQ(storedCoins(), coins + 20);
  EXPECT_FALSE(view.doneButton->isVisible());
  // The bag pops out 0.8 s after the last piece lands and the done button shows 0.9 s after that.
  d.wait(1.6);
  EXPECT_TRUE(view.doneButton->isVisible());
  for (eng::Sprite* p : view.pieces) EXPECT_FALSE(p->isVisible());

  // Nothing but the done button answers now.
  const int clicks = d.played("m_click.mp3");
  for (int n = 0; n < 5; ++n) d.tapNode(tool(n));
  EXPECT_EQ(d.played("m_click.mp3"), clicks);
}

TEST_F(WakeUp, APlayPays120CoinsTwentyAtATimeAndEndsOnTheLevelCompletePopup) {
  // A balance stored from outside is picked up by the next poll and the awards add to it.
  t.engine().store().setInteger(kKeyCoin, 35);
  d.wait(0.3);
  // Drops the lines written so far, including the 35 stored just above, so coinWrites() holds only
  // the awards of this play.
  t.log().clear();

  hair();
  teeth();
  medicine(1);
  stick(2);
  openBag();
  for (int i = 0; i < 3; ++i) placePiece(i);
  // Six awards of 20 on top of the stored 35: 35 + 20 = 55, and so on up to 35 + 120 = 155. A
  // balance read too early would start the list at 20.
  EXPECT_EQ(coinWrites(), (std::vector<int>{55, 75, 95, 115, 135, 155}));
  EXPECT_EQ(storedCoins(), 155);

  ASSERT_TRUE(d.waitUntilShown(view.doneButton, 2));
  d.tapNode(view.doneButton);
  d.wait(1.2 + 0.4 + 0.3);
  for (int n = 0; n < 5; ++n)
    EXPECT_EQ(tool(n)->position(), kTrayHome[static_cast<std::size_t>(n)] + eng::Vec2(500, 0)) << n;
  // The tray travels 600 points to the right and the tools 500, so their distances are checked
  // separately.
  EXPECT_EQ(view.itemTray->position(), eng::Vec2(920, 548));
  EXPECT_EQ(d.played("m_scene_done.mp3"), 1);
  ASSERT_TRUE(d.waitUntilShown(view.completePopup, 4));
  // The popup is shown before it has finished moving, and this gives it time to settle in the
  // middle of the canvas.
  d.wait(1.4);
  EXPECT_EQ(view.completePopup->position(), eng::Vec2(320, 548));
}

}  // namespace
