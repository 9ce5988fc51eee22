// The Sleeping level on the headless clock with the real pictures, played through the touch path.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/Scene_Sleeping_Section.h"
#include "tests/scenes/levels/LevelDriver.h"
#include "tests/scenes/levels/LevelNodes.h"

namespace {

// One frame of the clock. Checks step two frames to either side of a scheduled moment, so rounding
// in the clock cannot decide which side of the change they see.
constexpr double kFrame = 1.0 / 60;
// Used for both the toffee and the teeth. A finger at y 760 is still too high for the toffee to be
// given, while one at 700 is low enough.
const eng::Vec2 kDropPoint{220, 700};
// One point serves all three lamp pieces, so placePiece needs no table of targets, unlike the toys
// with an outline each.
const eng::Vec2 kOutline{320, 708};
// Indexed like Nodes::toys, as is kToyHome below: toy i belongs at kToySlotPos[i] and flies back
// to kToyHome[i] when it is let go elsewhere.
const std::vector<eng::Vec2> kToySlotPos = {{80, 938}, {180, 948}, {280, 958}};
const std::vector<eng::Vec2> kToyHome = {{560, 668}, {560, 548}, {480, 548}};

// The level's nodes, found in its tree by picture when it opens.
struct Nodes {
  // Nodes are told apart by picture, and by an index where several share one: the arrows are three
  // uses of one picture, and the outlines are the second use of the pieces' and toys' pictures. A
  // change in the order in which the level adds such twins can therefore swap, say, toys and
  // toySlots here without a compile error.
  void find(eng::Node* level) {
    const test::LevelNodes f(level);
    lamp = f.sprite("sss_lamp.png");
    brokenLamp = f.sprite("sss_lamp_broken.png");
    blanket = f.sprite("sss_blanket.png");
    pillow = f.sprite("sss_pillow.png");
    fairy = f.sprite("sss_fairy.png");
    toffee = f.sprite("sss_toffee.png");
    teeth = f.sprite("sss_teeth.png");
    for (std::size_t i = 0; i < arrows.size(); ++i) arrows[i] = f.sprite("c_arrow.png", i);
    popupBackdrop = f.sprite("soh_bpop.png");
    stickPopupBg = f.sprite("sss_stick1.png");
    lampButtons = f.group<3>("sss_lampBtn_");
    lampPieces = f.group<3>("sss_lamp_");
    lampOutlines = f.group<3>("sss_lamp_", 1);
    stickButtons = f.group<3>("sss_btn_");
    stickChoices = f.group<3>("sss_stick_");
    toys = f.group<3>("sss_toy_");
    toySlots = f.group<3>("sss_toy_", 1);
    for (std::size_t i = 0; i < finalEffects.size(); ++i)
      finalEffects[i] = f.effect("p_final_screen.plist", i);
    doneButton = f.button("c_btn_next.png");
    completePopup = f.sprite("c_complete.png");
  }
  eng::Sprite* lamp = nullptr;
  eng::Sprite* brokenLamp = nullptr;
  eng::Sprite* blanket = nullptr;
  eng::Sprite* pillow = nullptr;
  eng::Sprite* fairy = nullptr;
  eng::Sprite* toffee = nullptr;
  eng::Sprite* teeth = nullptr;
  std::array<eng::Sprite*, 3> arrows{};
  eng::Sprite* popupBackdrop = nullptr;
  eng::Sprite* stickPopupBg = nullptr;
  std::array<eng::Sprite*, 3> lampButtons{};
  std::array<eng::Sprite*, 3> lampPieces{};
  std::array<eng::Sprite*, 3> lampOutlines{};
  std::array<eng::Sprite*, 3> stickButtons{};
  std::array<eng::Sprite*, 3> stickChoices{};
  std::array<eng::Sprite*, 3> toys{};
  std::array<eng::Sprite*, 3> toySlots{};
  std::array<eng::ParticleSystem*, 3> finalEffects{};
  eng::MenuItemImage* doneButton = nullptr;
  eng::Sprite* completePopup = nullptr;
};

class Sleeping : public testing::Test {
 protected:
  // The pictures must be in place before the scene is created, and one frame runs before the
  // screen is asked for. If the level is missing, the ASSERT ends SetUp and gtest skips the test
  // body, so no test runs with the null pointers in view.
  void SetUp() override {
    t.useAssetPack();
    t.director().runWithScene(Scene_Sleeping_Section::createScene());
    t.frame();
    level = d.screen<Scene_Sleeping_Section>();
    ASSERT_NE(level, nullptr);
    view.find(level);
  }
  static eng::Vec2 centre(const eng::Node* n) { return test::canvasBox(n).center(); }
  static std::size_t at(int i) { return static_cast<std::size_t>(i); }

  // runTo goes to a time on the clock and wait adds to it, so this helper belongs at the start of
  // a test, before 12 s have passed. The toffee lands at 11.9 s.
  void feed() {
    d.runTo(12.0);  // the toffee is in
    d.drag(centre(view.toffee), kDropPoint);
    d.wait(1.1 + 1.6);  // into the mouth, then the teeth fly in
    d.drag(centre(view.teeth), kDropPoint);
    d.wait(1.1);
  }
  // The popup takes its touches once it has grown: 0.5 s after the tap a button still does
  // nothing, after 1.3 s it answers.
  void openLamp() {
    d.tapNode(view.lamp);
    d.wait(1.3);
  }
  void placePiece(int i) {
    // The piece itself is hidden until it is taken, yet its box already lies where the drag has to
    // start, so the centre of the hidden sprite serves as the starting point.
    d.drag(centre(view.lampPieces[at(i)]), kOutline);
    d.wait(0.5);
  }
  void mendLamp() {
    openLamp();
    for (int i = 0; i < 3; ++i) placePiece(i);
    // With the 0.5 s of the last placePiece this makes 2.1 s from the last release, by which time
    // the stage is done and the backdrop is back at scale 0.
    d.wait(1.6);  // the popup closes
  }
  // Taps the same sprite as openLamp. What the tap does depends on the stage: before mending it
  // opens the popup, afterwards it sends the lamp back to the table.
  void returnLamp() {
    d.tapNode(view.lamp);
    d.wait(1.5);
  }
  void openSticks() {
    // The pillow ignores taps until the lamp is back, so returnLamp has to come first.
    d.tapNode(view.pillow);
    d.wait(1.3);
  }
  void pressDone() { d.tapNode(view.doneButton); }
  // Up to the toy task: fed, mended, a stick chosen and closed.
  void toToys() {
    // The order cannot be changed, since each task answers only after the one before it. The
    // closing 2.5 s cover the popup going away and the toy task opening.
    feed();
    mendLamp();
    returnLamp();
    openSticks();
    d.tapNode(view.stickButtons[1]);
    pressDone();
    d.wait(2.5);
  }
  void placeToy(int i) {
    // Good for a toy at home or at rest. The target is the toy's own outline, because a toy let go
    // over another one flies home instead.
    d.drag(centre(view.toys[at(i)]), kToySlotPos[at(i)]);
    d.wait(1.3);
  }
  // Where the node comes in the layer's drawing order.
  int drawIndex(const eng::Node* node) const {
    // A node that is not a direct child of the level gives the number of children, which is larger
    // than the index of any real child, so compare direct children only.
    auto order = level->sortedChildren();
    return static_cast<int>(std::find(order.begin(), order.end(), node) - order.begin());
  }

  // Must stay above the driver, which is built from it: members are initialised in the order they
  // are declared.
  test::TestEngine t;
  test::LevelDriver d{t};
  Scene_Sleeping_Section* level = nullptr;
  Nodes view;
};

TEST_F(Sleeping, TheFairyFliesInTheLampFallsAndBreaksAndTheToffeeFliesIn) {
  EXPECT_FALSE(view.doneButton->isVisible());
  EXPECT_EQ(view.toffee->position(), eng::Vec2(170, 1644));
  // Two frames before the lamp starts to fall: the fairy has arrived and the lamp still stands at
  // its first place.
  d.runTo(8.1 - 2 * kFrame);
  EXPECT_NEAR(view.fairy->position().y, 648, 6);  // bobbing by 5 on top of her flight
  EXPECT_EQ(view.lamp->position(), eng::Vec2(120, 588));
  d.runTo(9.8 - 2 * kFrame);
  EXPECT_TRUE(view.lamp->isVisible());
  EXPECT_EQ(view.lamp->rotation(), 90);
  // Four frames after the last look, the whole lamp has given way to the broken one. The whole
  // lamp's node still moves to (170, 128), so it lies in the right place when it is shown again
  // after mending.
  d.runTo(9.8 + 2 * kFrame);
  EXPECT_FALSE(view.lamp->isVisible());
  EXPECT_TRUE(view.brokenLamp->isVisible());
  EXPECT_EQ(view.lamp->position(), eng::Vec2(170, 128));
  EXPECT_EQ(view.toffee->position(), eng::Vec2(170, 1644));
  d.runTo(11.9 + 2 * kFrame);
  EXPECT_EQ(view.toffee->position(), eng::Vec2(220, 818));
  EXPECT_EQ(view.teeth->position(), eng::Vec2(220, 1644));
  // No click has sounded, so the whole opening ran without a touch, and the level is now free to
  // take one.
  EXPECT_EQ(d.played("m_click.mp3"), 0);
  EXPECT_FALSE(level->busy());
}

TEST_F(Sleeping, TheToffeeThenTheTeethGoToTheGirlAndTheArrowPointsAtTheLamp) {
  d.runTo(12.0);
  d.drag(centre(view.toffee), {220, 760}, 10, false);  // above the drop area, still held
  // The toffee rides 20 points above the finger: 760 + 20 = 780. Toys sit exactly at the finger.
  EXPECT_EQ(view.toffee->position(), eng::Vec2(220, 780));
  EXPECT_TRUE(level->stage("toffee")->taken());
  d.drag({220, 760}, kDropPoint, 10, true);
  // Letting go over the target ends the hold at once, but the stage is done only after the flight
  // to the mouth, hence the wait before the next checks.
  EXPECT_FALSE(level->stage("toffee")->taken());
  d.wait(1.1);
  EXPECT_TRUE(level->stage("toffee")->done());
  EXPECT_FALSE(level->busy());
  EXPECT_EQ(view.toffee->position(), eng::Vec2(320, 598));
  EXPECT_EQ(view.toffee->localZOrder(), 2);  // under the blanket now
  EXPECT_LT(drawIndex(view.toffee), drawIndex(view.blanket));
  d.wait(1.6);
  EXPECT_EQ(view.teeth->position(), eng::Vec2(220, 818));
  d.drag(centre(view.teeth), kDropPoint);
  d.wait(1.1);
  EXPECT_TRUE(level->stage("teeth")->done());
  EXPECT_EQ(view.teeth->position(), eng::Vec2(170, 548));
  EXPECT_TRUE(view.arrows[0]->isVisible());
  // The arrow keeps moving, so its place is checked to within 10 points. It hovers about 30 above
  // the broken lamp, which lies at (170, 128).
  EXPECT_NEAR(view.arrows[0]->position().x, 170, 10);
  EXPECT_NEAR(view.arrows[0]->position().y, 158, 10);
  // Three drags but two clicks: the second drag of the toffee went on with something already held.
  EXPECT_EQ(d.played("m_click.mp3"), 2);
}

// Things that stay taken when let go: the next drag, from anywhere, carries them on to their target.
TEST_F(Sleeping, TheToffeeTheTeethAndALampPieceLetGoStayTakenUntilTheNextDrag) {
  // The columns are functions because the nodes' places and the stages' states have to be read
  // when the row runs, not when the table is built.
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<eng::Sprite*()> thing;
    std::function<bool()> taken;
    std::function<bool()> done;
    eng::Vec2 target;
  };
  const Stage* toffee = level->stage("toffee");
  const Stage* teeth = level->stage("teeth");
  const Stage* lamp = level->stage("lamp popup");
  const Nodes& v = view;
  // All rows play in one level, so their order matters: the teeth come only after the toffee is
  // given, and each row starts from what the row above left behind.
  const std::vector<Case> cases = {
      {"toffee", [&] { d.runTo(12.0); }, [&v] { return v.toffee; }, [toffee] { return toffee->taken(); },
       [toffee] { return toffee->done(); }, kDropPoint},
      {"teeth",
       [&] {
         d.drag(centre(v.toffee), kDropPoint);
         d.wait(2.7);
       },
       [&v] { return v.teeth; }, [teeth] { return teeth->taken(); }, [teeth] { return teeth->done(); },
       kDropPoint},
      {"lamp piece", [&] { openLamp(); }, [&v] { return v.lampPieces[2]; }, [lamp] { return lamp->taken(); },
       [lamp] { return lamp->partDone(2); }, kOutline},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    eng::Sprite* thing = c.thing();
    // (600, 1000) is far from all the targets, so the thing is let go in the open.
    d.drag(centre(thing), {600, 1000});
    EXPECT_TRUE(c.taken());
    EXPECT_TRUE(level->busy());
    // Unlike a toy, which flies home when it misses, the thing must still be exactly here a second
    // later.
    const eng::Vec2 left = thing->position();
    d.wait(1.0);
    EXPECT_EQ(thing->position(), left);
    d.tapNode(view.pillow);  // nothing else answers meanwhile
    EXPECT_FALSE(level->stage("pillow")->opening());
    // The touch starts in the bottom-left corner, well away from the thing, to show that a drag
    // from anywhere picks it up.
    d.drag({40, 40}, c.target);
    d.wait(1.1);
    EXPECT_TRUE(c.done());
    EXPECT_FALSE(level->busy());
  }
}

TEST_F(Sleeping, ThePiecesGoOnlyOntoTheLampOutlineAndAPlacedPieceCannotBeTakenAgain) {
  d.runTo(10);
  d.tapNode(view.lamp);
  d.wait(0.5);
  d.tapNode(view.lampButtons[0]);  // the popup is still growing
  EXPECT_FALSE(level->stage("lamp popup")->taken());
  d.wait(0.8);
  EXPECT_EQ(d.played("m_sparking.mp3"), 1);
  // The lamp outlines show faintly from the start, whereas a toy's outline stays at 0 until that
  // toy is dragged.
  for (eng::Sprite* o : view.lampOutlines) EXPECT_EQ(o->opacity(), 50);
  for (eng::Sprite* p : view.lampPieces) EXPECT_FALSE(p->isVisible());

  placePiece(0);
  EXPECT_TRUE(level->stage("lamp popup")->partDone(0));
  EXPECT_FALSE(view.lampOutlines[0]->isVisible());
  EXPECT_EQ(view.lampPieces[0]->position(), kOutline);
  EXPECT_FALSE(level->busy());
  // The placed piece lies over the outline; taking it from there does nothing.
  const int clicks = d.played("m_click.mp3");
  // A click sounds when something is taken, so an unchanged count shows that the placed piece was
  // not picked up even for a moment. Placed toys behave differently and can be taken again.
  d.drag(kOutline, {100, 900});
  EXPECT_EQ(d.played("m_click.mp3"), clicks);
  EXPECT_FALSE(level->stage("lamp popup")->taken());
  EXPECT_EQ(view.lampPieces[0]->position(), kOutline);

  placePiece(1);
  placePiece(2);
  // Placing the last piece does not finish the stage. From its release the pieces are still shown
  // at 0.5 s, hidden at 1.0 s, and the stage is done by 2.1 s.
  EXPECT_FALSE(level->stage("lamp popup")->done());
  // The mended lamp stays on the card until it shrinks.
  for (eng::Sprite* p : view.lampPieces) EXPECT_TRUE(p->isVisible());
  for (eng::Sprite* b : view.lampButtons) EXPECT_FALSE(b->isVisible());
  // The broken lamp is swapped for the whole one while the popup still covers the scene, so the
  // change is not seen.
  EXPECT_TRUE(view.lamp->isVisible());
  EXPECT_FALSE(view.brokenLamp->isVisible());
  d.wait(0.5);
  for (eng::Sprite* p : view.lampPieces) EXPECT_FALSE(p->isVisible());
  d.wait(1.1);
  EXPECT_TRUE(level->stage("lamp popup")->done());
  EXPECT_EQ(view.popupBackdrop->scale(), 0);
  d.wait(0.4);  // the fairy rises again, 2 s after the last piece
  EXPECT_NEAR(view.fairy->position().y, 798, 6);
}

TEST_F(Sleeping, TheMendedLampGoesBackTo90_588AndTheArrowMovesToThePillow) {
  feed();
  mendLamp();
  // The pillow is tried too early on purpose: mending alone does not open it, the lamp must also
  // be back on the table.
  d.tapNode(view.pillow);  // the lamp is not back yet
  EXPECT_FALSE(level->stage("pillow")->opening());
  d.tapNode(view.lamp);
  EXPECT_TRUE(level->stage("lamp back")->opening());
  EXPECT_FALSE(view.arrows[0]->isVisible());
  d.wait(1.5);
  EXPECT_TRUE(level->stage("lamp back")->done());
  // This is 30 points left of where the lamp stood before it fell, (120, 588), so the two places
  // must not be merged into one constant.
  EXPECT_EQ(view.lamp->position(), eng::Vec2(90, 588));
  EXPECT_EQ(view.lamp->rotation(), 0);
  EXPECT_TRUE(view.lamp->isVisible());
  EXPECT_TRUE(view.arrows[1]->isVisible());
  EXPECT_NEAR(view.arrows[1]->position().y, 748, 10);
  d.tapNode(view.lamp);  // once on the table it stays
  d.wait(1.5);
  EXPECT_EQ(view.lamp->position(), eng::Vec2(90, 588));
}

TEST_F(Sleeping, EachStickTappedShowsAndTheyDrawInCreationOrder) {
  feed();
  mendLamp();
  returnLamp();
  openSticks();
  EXPECT_TRUE((!level->stage("pillow")->waiting() && !level->stage("pillow")->opening()));
  EXPECT_TRUE(view.stickPopupBg->isVisible());
  d.tapNode(view.stickButtons[2]);
  EXPECT_TRUE(view.stickChoices[2]->isVisible());
  EXPECT_TRUE(view.doneButton->isVisible());
  d.tapNode(view.stickButtons[0]);
  EXPECT_TRUE(view.stickChoices[0]->isVisible());
  EXPECT_TRUE(view.stickChoices[2]->isVisible());
  // Chosen sticks stay shown and share one position, so the drawing order alone decides which is
  // on top. Here the third stays in front although the first was tapped last.
  EXPECT_EQ(view.stickChoices[0]->position(), view.stickChoices[2]->position());
  // The first stick, tapped last, is drawn below the third.
  EXPECT_LT(drawIndex(view.stickChoices[0]), drawIndex(view.stickChoices[2]));
  d.tapNode(view.pillow);  // the pillow opens once
  EXPECT_FALSE(level->stage("pillow")->opening());
}

TEST_F(Sleeping, TheDoneButtonHidesOnEachPressAndTheStageDecidesWhatItDoes) {
  toToys();
  EXPECT_FALSE(view.doneButton->isVisible());
  EXPECT_FALSE(level->stage("toys")->waiting());
  EXPECT_TRUE(!level->stage("toys")->waiting());
  for (eng::Sprite* s : view.stickChoices) EXPECT_FALSE(s->isVisible());
  EXPECT_FALSE(view.stickPopupBg->isVisible());
  EXPECT_EQ(view.popupBackdrop->scale(), 0);
  // The fairy has left upwards, far beyond the top of the canvas.
  EXPECT_EQ(view.fairy->position().x, 120);
  EXPECT_GT(view.fairy->position().y, 1600);
  // The first press of the shared done button only closed the stick choice. The second press,
  // after the toys, is the one that plays this sound and ends the level.
  EXPECT_EQ(d.played("m_scene_done.mp3"), 0);
  for (eng::Sprite* toy : view.toys) EXPECT_GT(toy->numberOfRunningActions(), 0u);  // wobbling

  for (int i = 0; i < 3; ++i) placeToy(i);
  EXPECT_TRUE(level->stage("toys")->done());
  d.wait(0.9);
  ASSERT_TRUE(view.doneButton->isVisible());
  pressDone();
  EXPECT_FALSE(view.doneButton->isVisible());
  EXPECT_EQ(d.played("m_scene_done.mp3"), 1);
  d.wait(4.9);
  EXPECT_TRUE(view.completePopup->isVisible());
  EXPECT_EQ(view.completePopup->position(), eng::Vec2(320, 548));
}

// The toy task opening is something new to do: the stuck hint waits its whole idle time from there,
// not what was left of it after a while over the sticks (the done button is no stage's touch).
TEST_F(Sleeping, TheStuckHintWaitsItsWholeIdleTimeOnceTheToyTaskOpens) {
  feed();
  mendLamp();
  returnLamp();
  openSticks();
  d.tapNode(view.stickButtons[1]);
  // Uses up 3.6 of the hint's 6 idle seconds. If the toy task did not restart the count, 2.4 s
  // would be left and the hint would come far too early.
  d.wait(3.6);
  pressDone();
  ASSERT_TRUE(d.waitFor([&] { return !level->stage("toys")->waiting(); }));
  const double opened = t.now();
  // Counts the lines written so far, so that at(before) below is the first new one. It must be a
  // show, not the late hide of an earlier hint.
  const std::size_t before = t.events("hint").size();
  ASSERT_TRUE(d.waitFor([&] { return t.events("hint").size() > before; }, 10));
  const eng::Event first = t.events("hint").at(before);
  EXPECT_EQ(first.str("op"), "show");
  EXPECT_NEAR(first.t - opened, 6.0, 0.15);
}

// Left alone, the stick buttons would still answer once hidden: a big stick and the done button
// during the toys, and a press that ends the level with the toys left about.
TEST_F(Sleeping, TheHiddenStickButtonsAnswerNoMoreOnceTheStickChoiceIsClosed) {
  feed();
  mendLamp();
  returnLamp();
  openSticks();
  d.tapNode(view.stickButtons[1]);
  pressDone();
  const int clicks = d.played("m_click.mp3");
  // Two moments are tried: 0.3 s after the press, while the choice is closing, and 2.5 s later,
  // when the toys are out.
  for (double wait : {0.3, 2.5}) {
    d.wait(wait);
    for (eng::Sprite* b : view.stickButtons) d.tapNode(b);
    EXPECT_EQ(d.played("m_click.mp3"), clicks);
    EXPECT_FALSE(view.doneButton->isVisible());
    for (eng::Sprite* s : view.stickChoices) EXPECT_FALSE(s->isVisible());
  }
  // Confirms that the second round of taps really fell into the toy task, as the loop's checks
  // would also pass if that task had never opened.
  EXPECT_FALSE(level->stage("toys")->waiting());
}

TEST_F(Sleeping, AToyGoesOnlyOntoItsOwnOutlineAndItsOutlineStaysAt100) {
  toToys();
  for (eng::Sprite* s : view.toySlots) EXPECT_EQ(s->opacity(), 0);
  // Toy 1 over toy 2's outline and let go there: home again, wobbling.
  d.drag(centre(view.toys[0]), kToySlotPos[1]);
  EXPECT_FALSE(level->stage("toys")->taken());
  // No longer held but still flying home, and the level counts as busy until the toy lands half a
  // second later.
  EXPECT_TRUE(level->busy());
  // The outline that lights up belongs to the toy being dragged, not to the place it hovers over,
  // so it shows the child where this toy goes.
  EXPECT_EQ(view.toySlots[0]->opacity(), 100);
  EXPECT_EQ(view.toySlots[1]->opacity(), 0);
  d.wait(0.5 + 2 * kFrame);
  EXPECT_FALSE(level->busy());
  EXPECT_NEAR(view.toys[0]->position().x, kToyHome[0].x, 1);
  // The height gets more room than x because the toy is already bobbing up and down again.
  EXPECT_NEAR(view.toys[0]->position().y, kToyHome[0].y, 6);
  EXPECT_GT(view.toys[0]->numberOfRunningActions(), 0u);
  EXPECT_EQ(view.toySlots[0]->opacity(), 100);
  EXPECT_FALSE(level->stage("toys")->partDone(0));
  EXPECT_FALSE(level->stage("toys")->partDone(1));
}

TEST_F(Sleeping, APlacedToyCanBePickedUpAndPlacedAgainUntilAllThreeArePlaced) {
  toToys();
  placeToy(0);
  EXPECT_TRUE(level->stage("toys")->partDone(0));
  EXPECT_EQ(view.toys[0]->position(), kToySlotPos[0]);
  // Taken from its outline and carried off: it counts again once back on it.
  d.drag(kToySlotPos[0], {300, 300}, 10, false);
  EXPECT_TRUE(level->stage("toys")->taken());
  EXPECT_EQ(view.toys[0]->position(), eng::Vec2(300, 300));
  d.drag({300, 300}, kToySlotPos[0]);
  d.wait(1.3);
  EXPECT_EQ(view.toys[0]->position(), kToySlotPos[0]);
  placeToy(1);
  placeToy(2);
  EXPECT_TRUE(level->stage("toys")->done());
  const int clicks = d.played("m_click.mp3");
  // The same drag worked while a toy was missing. Now neither the click count nor the toy's place
  // may change.
  d.drag(kToySlotPos[0], {300, 300});  // no more once all three are placed
  EXPECT_EQ(d.played("m_click.mp3"), clicks);
  EXPECT_EQ(view.toys[0]->position(), kToySlotPos[0]);
}

TEST_F(Sleeping, TheWholeLevelWritesNothingAsksForNoAdBeforeTheEndAndNeverShowsTheThirdArrow) {
  std::vector<bool> thirdArrow;
  // Samples the third arrow at six resting points of the play, after each task and at the end, and
  // the count at the bottom must find it shown in none.
  auto look = [&] { thirdArrow.push_back(view.arrows[2]->isVisible()); };
  feed();
  look();
  mendLamp();
  look();
  returnLamp();
  look();
  openSticks();
  d.tapNode(view.stickButtons[0]);
  pressDone();
  d.wait(2.5);
  look();
  for (int i = 0; i < 3; ++i) placeToy(i);
  d.wait(1.0);
  look();
  EXPECT_TRUE(t.events("ad").empty());
  pressDone();
  // Checked before any time passes: the press itself has to start all three effects.
  for (eng::ParticleSystem* e : view.finalEffects) EXPECT_TRUE(e->isEmitting());
  d.wait(5.0);
  look();
  EXPECT_TRUE(view.completePopup->isVisible());
  EXPECT_EQ(std::count(thirdArrow.begin(), thirdArrow.end(), true), 0);
  EXPECT_TRUE(t.events("store").empty());
  EXPECT_FALSE(t.events("ad").empty());  // the interstitial of the level-complete moment
}

}  // namespace
