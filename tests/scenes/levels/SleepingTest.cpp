// The Sleeping level on the headless clock with the real pictures, played through the touch path.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/Scene_Sleeping_Section.h"
#include "tests/scenes/levels/LevelDriver.h"

namespace {

constexpr double kFrame = 1.0 / 60;
const eng::Vec2 kDropPoint{220, 700};
const eng::Vec2 kOutline{320, 708};
const std::vector<eng::Vec2> kToySlotPos = {{80, 938}, {180, 948}, {280, 958}};
const std::vector<eng::Vec2> kToyHome = {{560, 668}, {560, 548}, {480, 548}};

class Sleeping : public testing::Test {
 protected:
  void SetUp() override {
    t.useAssetPack();
    t.director().runWithScene(Scene_Sleeping_Section::createScene());
    t.frame();
    level = d.screen<Scene_Sleeping_Section>();
    ASSERT_NE(level, nullptr);
  }
  static eng::Vec2 centre(const eng::Node* n) { return test::canvasBox(n).center(); }
  static std::size_t at(int i) { return static_cast<std::size_t>(i); }

  void feed() {
    d.runTo(12.0);  // the toffee is in
    d.drag(centre(level->toffee), kDropPoint);
    d.wait(1.1 + 1.6);  // into the mouth, then the teeth fly in
    d.drag(centre(level->teeth), kDropPoint);
    d.wait(1.1);
  }
  void openLamp() {
    d.tapNode(level->lamp);
    d.wait(1.3);
  }
  void placePiece(int i) {
    d.drag(centre(level->lampPieces[at(i)]), kOutline);
    d.wait(0.5);
  }
  void mendLamp() {
    openLamp();
    for (int i = 0; i < 3; ++i) placePiece(i);
    d.wait(1.6);  // the popup closes
  }
  void returnLamp() {
    d.tapNode(level->lamp);
    d.wait(1.5);
  }
  void openSticks() {
    d.tapNode(level->pillow);
    d.wait(1.3);
  }
  void pressDone() { d.tapNode(level->doneButton); }
  // Up to the toy task: fed, mended, a stick chosen and closed.
  void toToys() {
    feed();
    mendLamp();
    returnLamp();
    openSticks();
    d.tapNode(level->stickButtons[1]);
    pressDone();
    d.wait(2.5);
  }
  void placeToy(int i) {
    d.drag(centre(level->toys[at(i)]), kToySlotPos[at(i)]);
    d.wait(1.3);
  }
  // Where the node comes in the layer's drawing order.
  int drawIndex(const eng::Node* node) const {
    auto order = level->sortedChildren();
    return static_cast<int>(std::find(order.begin(), order.end(), node) - order.begin());
  }

  test::TestEngine t;
  test::LevelDriver d{t};
  Scene_Sleeping_Section* level = nullptr;
};

TEST_F(Sleeping, TheFairyFliesInTheLampFallsAndBreaksAndTheToffeeFliesIn) {
  EXPECT_FALSE(level->doneButton->isVisible());
  EXPECT_EQ(level->toffee->position(), eng::Vec2(170, 1644));
  d.runTo(8.1 - 2 * kFrame);
  EXPECT_NEAR(level->fairy->position().y, 648, 6);  // bobbing by 5 on top of her flight
  EXPECT_EQ(level->lamp->position(), eng::Vec2(120, 588));
  d.runTo(9.8 - 2 * kFrame);
  EXPECT_TRUE(level->lamp->isVisible());
  EXPECT_EQ(level->lamp->rotation(), 90);
  d.runTo(9.8 + 2 * kFrame);
  EXPECT_FALSE(level->lamp->isVisible());
  EXPECT_TRUE(level->brokenLamp->isVisible());
  EXPECT_EQ(level->lamp->position(), eng::Vec2(170, 128));
  EXPECT_EQ(level->toffee->position(), eng::Vec2(170, 1644));
  d.runTo(11.9 + 2 * kFrame);
  EXPECT_EQ(level->toffee->position(), eng::Vec2(220, 818));
  EXPECT_EQ(level->teeth->position(), eng::Vec2(220, 1644));
  EXPECT_EQ(d.played("m_click.mp3"), 0);
  EXPECT_FALSE(level->popupOpen);
}

TEST_F(Sleeping, TheToffeeThenTheTeethGoToTheGirlAndTheArrowPointsAtTheLamp) {
  d.runTo(12.0);
  d.drag(centre(level->toffee), {220, 760}, 10, false);  // above the drop area, still held
  EXPECT_EQ(level->toffee->position(), eng::Vec2(220, 780));
  EXPECT_TRUE(level->toffeeActive);
  d.drag({220, 760}, kDropPoint, 10, true);
  EXPECT_FALSE(level->toffeeActive);
  d.wait(1.1);
  EXPECT_TRUE(level->toffeeDone);
  EXPECT_FALSE(level->popupOpen);
  EXPECT_EQ(level->toffee->position(), eng::Vec2(320, 598));
  EXPECT_EQ(level->toffee->localZOrder(), 2);  // under the blanket now
  EXPECT_LT(drawIndex(level->toffee), drawIndex(level->blanket));
  d.wait(1.6);
  EXPECT_EQ(level->teeth->position(), eng::Vec2(220, 818));
  d.drag(centre(level->teeth), kDropPoint);
  d.wait(1.1);
  EXPECT_TRUE(level->teethDone);
  EXPECT_EQ(level->teeth->position(), eng::Vec2(170, 548));
  EXPECT_TRUE(level->arrows[0]->isVisible());
  EXPECT_NEAR(level->arrows[0]->position().x, 170, 10);
  EXPECT_NEAR(level->arrows[0]->position().y, 158, 10);
  EXPECT_EQ(d.played("m_click.mp3"), 2);
}

// Things that stay taken when let go: the next drag, from anywhere, carries them on to their target.
TEST_F(Sleeping, TheToffeeTheTeethAndALampPieceLetGoStayTakenUntilTheNextDrag) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<eng::Sprite*()> thing;
    std::function<bool()> taken;
    std::function<bool()> done;
    eng::Vec2 target;
  };
  auto* l = level;
  const std::vector<Case> cases = {
      {"toffee", [&] { d.runTo(12.0); }, [l] { return l->toffee; }, [l] { return l->toffeeActive; },
       [l] { return l->toffeeDone; }, kDropPoint},
      {"teeth",
       [&] {
         d.drag(centre(l->toffee), kDropPoint);
         d.wait(2.7);
       },
       [l] { return l->teeth; }, [l] { return l->teethActive; }, [l] { return l->teethDone; }, kDropPoint},
      {"lamp piece", [&] { openLamp(); }, [l] { return l->lampPieces[2]; },
       [l] { return l->pieceDragActive; }, [l] { return l->piecePlacedFlags[2]; }, kOutline},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    eng::Sprite* thing = c.thing();
    d.drag(centre(thing), {600, 1000});
    EXPECT_TRUE(c.taken());
    EXPECT_TRUE(level->popupOpen);
    const eng::Vec2 left = thing->position();
    d.wait(1.0);
    EXPECT_EQ(thing->position(), left);
    d.tapNode(level->pillow);  // nothing else answers meanwhile
    EXPECT_FALSE(level->pillowOpening);
    d.drag({40, 40}, c.target);
    d.wait(1.1);
    EXPECT_TRUE(c.done());
    EXPECT_FALSE(level->popupOpen);
  }
}

TEST_F(Sleeping, TheLampTappedBeforeItFallsStillFallsAndItsFallSwapsThePicturesOfTheMendedLamp) {
  d.runTo(1.0);
  openLamp();
  EXPECT_TRUE(level->lampPopupReady);
  for (int i = 0; i < 3; ++i) placePiece(i);
  ASSERT_LT(t.now(), 8.1);
  EXPECT_TRUE(level->lamp->isVisible());
  EXPECT_FALSE(level->brokenLamp->isVisible());
  d.wait(1.6);
  EXPECT_TRUE(level->lampRepaired);
  d.runTo(9.8 + 2 * kFrame);
  EXPECT_FALSE(level->lamp->isVisible());
  EXPECT_TRUE(level->brokenLamp->isVisible());
  EXPECT_EQ(level->lamp->position(), eng::Vec2(170, 128));
  // The hidden lamp's box still answers, where it fell.
  returnLamp();
  EXPECT_TRUE(level->lampOnTable);
}

TEST_F(Sleeping, ThePiecesGoOnlyOntoTheLampOutlineAndAPlacedPieceCannotBeTakenAgain) {
  d.runTo(10);
  d.tapNode(level->lamp);
  d.wait(0.5);
  d.tapNode(level->lampButtons[0]);  // the popup is still growing
  EXPECT_FALSE(level->pieceDragActive);
  d.wait(0.8);
  EXPECT_EQ(d.played("m_sparking.mp3"), 1);
  for (eng::Sprite* o : level->lampOutlines) EXPECT_EQ(o->opacity(), 50);
  for (eng::Sprite* p : level->lampPieces) EXPECT_FALSE(p->isVisible());

  placePiece(0);
  EXPECT_TRUE(level->piecePlacedFlags[0]);
  EXPECT_FALSE(level->lampOutlines[0]->isVisible());
  EXPECT_EQ(level->lampPieces[0]->position(), kOutline);
  EXPECT_FALSE(level->popupOpen);
  // The placed piece lies over the outline; taking it from there does nothing.
  const int clicks = d.played("m_click.mp3");
  d.drag(kOutline, {100, 900});
  EXPECT_EQ(d.played("m_click.mp3"), clicks);
  EXPECT_FALSE(level->pieceDragActive);
  EXPECT_EQ(level->lampPieces[0]->position(), kOutline);

  placePiece(1);
  placePiece(2);
  EXPECT_FALSE(level->lampRepaired);
  for (eng::Sprite* p : level->lampPieces) EXPECT_FALSE(p->isVisible());
  EXPECT_TRUE(level->lamp->isVisible());
  EXPECT_FALSE(level->brokenLamp->isVisible());
  d.wait(1.6);
  EXPECT_TRUE(level->lampRepaired);
  EXPECT_EQ(level->popupBackdrop->scale(), 0);
  d.wait(0.4);  // the fairy rises again, 2 s after the last piece
  EXPECT_NEAR(level->fairy->position().y, 798, 6);
}

TEST_F(Sleeping, TheMendedLampGoesBackTo90_588AndTheArrowMovesToThePillow) {
  feed();
  mendLamp();
  d.tapNode(level->pillow);  // the lamp is not back yet
  EXPECT_FALSE(level->pillowOpening);
  d.tapNode(level->lamp);
  EXPECT_TRUE(level->lampReturning);
  EXPECT_FALSE(level->arrows[0]->isVisible());
  d.wait(1.5);
  EXPECT_TRUE(level->lampOnTable);
  EXPECT_EQ(level->lamp->position(), eng::Vec2(90, 588));
  EXPECT_EQ(level->lamp->rotation(), 0);
  EXPECT_TRUE(level->lamp->isVisible());
  EXPECT_TRUE(level->arrows[1]->isVisible());
  EXPECT_NEAR(level->arrows[1]->position().y, 748, 10);
  d.tapNode(level->lamp);  // once on the table it stays
  d.wait(1.5);
  EXPECT_EQ(level->lamp->position(), eng::Vec2(90, 588));
}

TEST_F(Sleeping, EachStickTappedShowsAndTheyDrawInCreationOrder) {
  feed();
  mendLamp();
  returnLamp();
  openSticks();
  EXPECT_TRUE(level->sticksShown);
  EXPECT_TRUE(level->stickPopupBg->isVisible());
  d.tapNode(level->stickButtons[2]);
  EXPECT_TRUE(level->stickChoices[2]->isVisible());
  EXPECT_TRUE(level->doneButton->isVisible());
  d.tapNode(level->stickButtons[0]);
  EXPECT_TRUE(level->stickChoices[0]->isVisible());
  EXPECT_TRUE(level->stickChoices[2]->isVisible());
  EXPECT_EQ(level->selectedIndex, 0);
  EXPECT_EQ(level->stickChoices[0]->position(), level->stickChoices[2]->position());
  // The first stick, tapped last, is drawn below the third.
  EXPECT_LT(drawIndex(level->stickChoices[0]), drawIndex(level->stickChoices[2]));
  d.tapNode(level->pillow);  // the pillow opens once
  EXPECT_FALSE(level->pillowOpening);
}

TEST_F(Sleeping, TheDoneButtonHidesOnEachPressAndTheStageDecidesWhatItDoes) {
  toToys();
  EXPECT_FALSE(level->doneButton->isVisible());
  EXPECT_EQ(level->closingStage, 1);
  EXPECT_TRUE(level->toysReady);
  for (eng::Sprite* s : level->stickChoices) EXPECT_FALSE(s->isVisible());
  EXPECT_FALSE(level->stickPopupBg->isVisible());
  EXPECT_EQ(level->popupBackdrop->scale(), 0);
  EXPECT_EQ(level->fairy->position().x, 120);
  EXPECT_GT(level->fairy->position().y, 1600);
  EXPECT_EQ(d.played("m_scene_done.mp3"), 0);
  for (eng::Sprite* toy : level->toys) EXPECT_GT(toy->numberOfRunningActions(), 0u);  // wobbling

  for (int i = 0; i < 3; ++i) placeToy(i);
  EXPECT_TRUE(level->toysDone);
  d.wait(0.9);
  ASSERT_TRUE(level->doneButton->isVisible());
  pressDone();
  EXPECT_FALSE(level->doneButton->isVisible());
  EXPECT_EQ(d.played("m_scene_done.mp3"), 1);
  d.wait(4.9);
  EXPECT_TRUE(level->completePopup->isVisible());
  EXPECT_EQ(level->completePopup->position(), eng::Vec2(320, 548));
}

// Left alone, the stick buttons would still answer once hidden: a big stick and the done button
// during the toys, and a press that ends the level with the toys left about.
TEST_F(Sleeping, TheHiddenStickButtonsAnswerNoMoreOnceTheStickChoiceIsClosed) {
  feed();
  mendLamp();
  returnLamp();
  openSticks();
  d.tapNode(level->stickButtons[1]);
  pressDone();
  const int clicks = d.played("m_click.mp3");
  for (double wait : {0.3, 2.5}) {
    d.wait(wait);
    for (eng::Sprite* b : level->stickButtons) d.tapNode(b);
    EXPECT_EQ(d.played("m_click.mp3"), clicks);
    EXPECT_FALSE(level->doneButton->isVisible());
    for (eng::Sprite* s : level->stickChoices) EXPECT_FALSE(s->isVisible());
  }
  EXPECT_EQ(level->closingStage, 1);
}

TEST_F(Sleeping, AToyGoesOnlyOntoItsOwnOutlineAndItsOutlineStaysAt100) {
  toToys();
  for (eng::Sprite* s : level->toySlots) EXPECT_EQ(s->opacity(), 0);
  // Toy 1 over toy 2's outline and let go there: home again, wobbling.
  d.drag(centre(level->toys[0]), kToySlotPos[1]);
  EXPECT_FALSE(level->toyActive);
  EXPECT_TRUE(level->popupOpen);
  EXPECT_EQ(level->toySlots[0]->opacity(), 100);
  EXPECT_EQ(level->toySlots[1]->opacity(), 0);
  d.wait(0.5 + 2 * kFrame);
  EXPECT_FALSE(level->popupOpen);
  EXPECT_NEAR(level->toys[0]->position().x, kToyHome[0].x, 1);
  EXPECT_NEAR(level->toys[0]->position().y, kToyHome[0].y, 6);
  EXPECT_GT(level->toys[0]->numberOfRunningActions(), 0u);
  EXPECT_EQ(level->toySlots[0]->opacity(), 100);
  EXPECT_FALSE(level->toyPlaced[0]);
  EXPECT_FALSE(level->toyPlaced[1]);
}

TEST_F(Sleeping, APlacedToyCanBePickedUpAndPlacedAgainUntilAllThreeArePlaced) {
  toToys();
  placeToy(0);
  EXPECT_TRUE(level->toyPlaced[0]);
  EXPECT_EQ(level->toys[0]->position(), kToySlotPos[0]);
  // Taken from its outline and carried off: it counts again once back on it.
  d.drag(kToySlotPos[0], {300, 300}, 10, false);
  EXPECT_TRUE(level->toyActive);
  EXPECT_EQ(level->toys[0]->position(), eng::Vec2(300, 300));
  d.drag({300, 300}, kToySlotPos[0]);
  d.wait(1.3);
  EXPECT_EQ(level->toys[0]->position(), kToySlotPos[0]);
  placeToy(1);
  placeToy(2);
  EXPECT_TRUE(level->toysDone);
  const int clicks = d.played("m_click.mp3");
  d.drag(kToySlotPos[0], {300, 300});  // no more once all three are placed
  EXPECT_EQ(d.played("m_click.mp3"), clicks);
  EXPECT_EQ(level->toys[0]->position(), kToySlotPos[0]);
}

TEST_F(Sleeping, TheWholeLevelWritesNothingAsksForNoAdBeforeTheEndAndNeverShowsTheThirdArrow) {
  std::vector<bool> thirdArrow;
  auto look = [&] { thirdArrow.push_back(level->arrows[2]->isVisible()); };
  feed();
  look();
  mendLamp();
  look();
  returnLamp();
  look();
  openSticks();
  d.tapNode(level->stickButtons[0]);
  pressDone();
  d.wait(2.5);
  look();
  for (int i = 0; i < 3; ++i) placeToy(i);
  d.wait(1.0);
  look();
  EXPECT_TRUE(t.events("ad").empty());
  pressDone();
  for (eng::ParticleSystem* e : level->finalEffects) EXPECT_TRUE(e->isEmitting());
  d.wait(5.0);
  look();
  EXPECT_TRUE(level->completePopup->isVisible());
  EXPECT_EQ(std::count(thirdArrow.begin(), thirdArrow.end(), true), 0);
  EXPECT_TRUE(t.events("store").empty());
  EXPECT_FALSE(t.events("ad").empty());  // the interstitial of the level-complete moment
}

}  // namespace
