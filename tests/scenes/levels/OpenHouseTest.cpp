// The Open house level on the headless clock with the real pictures, played through the touch path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/Scene_Open_House.h"
#include "tests/scenes/levels/LevelDriver.h"

namespace {

constexpr int kRubsPerSpot = 46;
const eng::Vec2 kCloseUp{320, 708};
const eng::Vec2 kAway{10320, 1548};
// Below the close-ups: a drag there from the row of buttons crosses no target.
const eng::Vec2 kOutside{600, 150};

class OpenHouse : public testing::Test {
 protected:
  void SetUp() override {
    t.useAssetPack();
    t.director().runWithScene(Scene_Open_House::createScene());
    t.frame();
    level = d.screen<Scene_Open_House>();
    ASSERT_NE(level, nullptr);
    d.runTo(1.7);  // the cloth is in and the arrows show
  }
  eng::EventDispatcher& in() { return t.engine().input(); }
  static eng::Vec2 centre(const eng::Node* n) { return test::canvasBox(n).center(); }
  eng::Sprite* item(int n) const { return level->vaseItems[static_cast<std::size_t>(n)]; }
  eng::Sprite* key(int k) const { return level->keys[static_cast<std::size_t>(k)]; }
  eng::Rect spotBox(int i) const { return level->dirtSpots[static_cast<std::size_t>(i)]->boundingBox(); }

  // Down on the cloth, then `moves` moves to and fro inside the box, one frame apart.
  void takeClothAndRub(const eng::Rect& box, int moves) {
    in().touchBegan(centre(level->cloth));
    t.frame();
    moveInside(box, moves);
  }
  void moveInside(const eng::Rect& box, int moves) {
    const eng::Vec2 a{box.minX() + box.size.width / 3, box.center().y};
    const eng::Vec2 b{box.minX() + 2 * box.size.width / 3, box.center().y};
    for (int i = 0; i < moves; ++i) {
      in().touchMoved(i % 2 ? b : a);
      t.frame();
    }
  }
  void lift(eng::Vec2 p = kOutside) {
    in().touchEnded(p);
    t.frame();
  }
  void wipeAll() {
    const eng::Rect boxes[3] = {spotBox(0), spotBox(1), spotBox(2)};
    in().touchBegan(centre(level->cloth));
    t.frame();
    for (const eng::Rect& b : boxes) moveInside(b, kRubsPerSpot);
    lift();
    d.wait(1.1);  // the cloth leaves
  }
  void openVase() {
    d.tapNode(level->vase);
    d.wait(1.3);
  }
  void placeItem(int n, eng::Vec2 onto = kCloseUp) {
    d.drag(centre(item(n)), onto);
    d.wait(0.5);
  }
  void fillVase() {
    openVase();
    for (int n = 0; n < 6; ++n) placeItem(n);
    d.wait(1.6);  // the close-up shrinks
  }
  void openLock() {
    d.tapNode(level->padlock);
    d.wait(1.3);
  }
  void unlock(int k = 0) {
    d.drag(centre(key(k)), kCloseUp);
    d.wait(4.5);  // turning, the close-up shrinks, the done button
  }
  // Whether the node turns to and fro over the next second.
  bool wobbles(const eng::Node* n) {
    double lo = 0, hi = 0;
    for (int i = 0; i < 60; ++i) {
      t.frame();
      lo = std::min(lo, n->rotation());
      hi = std::max(hi, n->rotation());
    }
    return lo < -3 && hi > 3;
  }

  test::TestEngine t;
  test::LevelDriver d{t};
  Scene_Open_House* level = nullptr;
};

TEST(OpenHouseIntro, TheClothSlidesInWobblingAndTheArrowsShowWhenItHasHopped) {
  test::TestEngine t;
  test::LevelDriver d{t};
  t.useAssetPack();
  t.director().runWithScene(Scene_Open_House::createScene());
  t.frame();
  auto* level = d.screen<Scene_Open_House>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->cloth->position().x, -320);
  EXPECT_FALSE(level->doneButton->isVisible());
  EXPECT_EQ(level->taskPopup->scale(), 0);
  d.runTo(1.55);
  for (auto* a : level->hintArrows) EXPECT_FALSE(a->isVisible());
  d.runTo(1.65);
  for (auto* a : level->hintArrows) EXPECT_TRUE(a->isVisible());
  EXPECT_NEAR(level->cloth->position().x, 120, 0.01);
  EXPECT_NEAR(level->cloth->position().y, 648, 5.01);  // plus the wobble's bob
  EXPECT_NE(level->cloth->rotation(), 0);
  // No coins, no tray.
  EXPECT_EQ(level->coinCounter, nullptr);
  EXPECT_EQ(level->itemTray, nullptr);
}

TEST_F(OpenHouse, EachSpotTakesFortySixRubsAndJumpsOutOfReach) {
  takeClothAndRub(spotBox(0), kRubsPerSpot - 1);
  EXPECT_EQ(level->dirtOpacity[0], 30);
  EXPECT_EQ(level->dirtSpots[0]->opacity(), 30);
  EXPECT_FALSE(level->spotClean[0]);
  const eng::Rect box = spotBox(0);
  moveInside(box, 1);
  EXPECT_EQ(level->dirtOpacity[0], 0);
  EXPECT_EQ(level->dirtSpots[0]->opacity(), 0);
  EXPECT_TRUE(level->spotClean[0]);
  EXPECT_EQ(level->dirtSpots[0]->position(), kAway);
  // Rubbing its old place does nothing more.
  moveInside(box, 10);
  EXPECT_EQ(level->rubCount, 2 * kRubsPerSpot);
  EXPECT_TRUE(level->clothActive);
  EXPECT_TRUE(level->popupOpen);
}

TEST_F(OpenHouse, TheTowelPlaysOnTheFirstRubAndEveryFifteenthAcrossSpots) {
  struct Case {
    int spot;
    int moves;
    int towels;  // so far
  };
  // Moves outside every spot count for nothing.
  takeClothAndRub(eng::Rect(300, 500, 40, 40), 20);
  EXPECT_EQ(d.played("m_towel.mp3"), 0);
  const Case cases[] = {{0, 1, 1}, {0, 14, 1}, {0, 1, 2}, {0, 30, 4}, {1, 15, 5}, {1, 31, 7}, {2, 46, 10}};
  for (const Case& c : cases) {
    moveInside(spotBox(c.spot), c.moves);
    EXPECT_EQ(d.played("m_towel.mp3"), c.towels) << c.spot << " " << c.moves;
  }
  EXPECT_EQ(level->rubCount, 2 * 3 * kRubsPerSpot);
}

TEST_F(OpenHouse, ALetGoClothGoesLowerAndWobblesAndTheSpotsKeepTheirFading) {
  takeClothAndRub(spotBox(1), 10);
  EXPECT_EQ(level->cloth->rotation(), 0);
  lift();
  EXPECT_FALSE(level->clothActive);
  EXPECT_TRUE(level->popupOpen);
  d.wait(0.55);
  EXPECT_FALSE(level->popupOpen);
  EXPECT_NEAR(level->cloth->position().x, 120, 0.01);
  EXPECT_NEAR(level->cloth->position().y, 548, 5.01);
  EXPECT_TRUE(wobbles(level->cloth));
  EXPECT_EQ(level->dirtOpacity[1], 255 - 50);
  // Taken again, it carries on where it left off.
  takeClothAndRub(spotBox(1), kRubsPerSpot - 10);
  EXPECT_TRUE(level->spotClean[1]);
}

TEST_F(OpenHouse, AllSpotsWipedSendTheClothAwayAndTheFirstArrowToTheVase) {
  const eng::Rect boxes[3] = {spotBox(0), spotBox(1), spotBox(2)};
  in().touchBegan(centre(level->cloth));
  t.frame();
  for (const eng::Rect& b : boxes) moveInside(b, kRubsPerSpot);
  EXPECT_FALSE(level->clothActive);
  EXPECT_TRUE(level->popupOpen);
  lift();
  d.wait(0.9);
  EXPECT_FALSE(level->clothDone);
  d.wait(0.2);
  EXPECT_TRUE(level->clothDone);
  EXPECT_FALSE(level->popupOpen);
  EXPECT_NEAR(level->cloth->position().x, -320, 0.01);
  EXPECT_NEAR(level->cloth->position().y, 548, 0.01);
  EXPECT_NEAR(level->cloth->rotation(), 360, 0.01);
  EXPECT_TRUE(level->hintArrows[0]->isVisible());
  EXPECT_NEAR(level->hintArrows[0]->position().x, 160, 10.01);  // plus its bob
  EXPECT_NEAR(level->hintArrows[0]->position().y, 188, 10.01);
  EXPECT_EQ(d.played("m_sparking.mp3"), 3);
}

TEST_F(OpenHouse, TheThirdArrowGoesWithTheFirstRubOfTheThirdSpotForGood) {
  EXPECT_TRUE(level->hintArrows[2]->isVisible());
  takeClothAndRub(spotBox(2), 1);
  EXPECT_FALSE(level->hintArrows[2]->isVisible());
  EXPECT_TRUE(level->hintArrows[0]->isVisible());
  EXPECT_TRUE(level->hintArrows[1]->isVisible());
  lift();
  d.wait(0.6);
  auto watch = [&] { return level->hintArrows[2]->isVisible(); };
  wipeAll();
  EXPECT_FALSE(d.waitFor(watch, 0.1));
  fillVase();
  EXPECT_FALSE(d.waitFor(watch, 0.1));
  openLock();
  unlock();
  EXPECT_FALSE(d.waitFor(watch, 5));
}

TEST_F(OpenHouse, AFilledVaseChangesItsPictureClosesTheCloseUpAndPointsAtThePadlock) {
  openVase();
  EXPECT_EQ(d.played("m_sparking.mp3"), 1);
  for (auto* b : level->vaseButtons) EXPECT_TRUE(b->isVisible());
  for (auto* target : level->vaseTargets) EXPECT_EQ(target->opacity(), 50);
  EXPECT_FALSE(level->hintArrows[0]->isVisible());
  for (int n = 0; n < 6; ++n) placeItem(n);
  EXPECT_EQ(level->vase->imageFile(), "soh_vase.png");
  for (auto* b : level->vaseButtons) EXPECT_FALSE(b->isVisible());
  for (auto* i : level->vaseItems) EXPECT_FALSE(i->isVisible());
  EXPECT_TRUE(level->hintArrows[1]->isVisible());
  EXPECT_FALSE(level->vaseDone);
  d.wait(1.6);
  EXPECT_TRUE(level->vaseDone);
  EXPECT_EQ(level->taskPopup->scale(), 0);
  EXPECT_FALSE(level->popupOpen);
  // The vase does not open again.
  d.tapNode(level->vase);
  EXPECT_FALSE(level->vaseOpening);
  EXPECT_FALSE(level->doneButton->isVisible());
}

TEST_F(OpenHouse, AVaseItemCountsOnlyOnItsOwnTarget) {
  openVase();
  // Another item's target moved apart: the first item dropped there goes back.
  const eng::Vec2 apart{320, 900};
  level->vaseTargets[1]->setPosition(apart);
  placeItem(0, apart);
  EXPECT_FALSE(level->itemPlaced[0]);
  EXPECT_FALSE(item(0)->isVisible());
  EXPECT_EQ(item(0)->position().x, 120);
  placeItem(1, apart);
  EXPECT_TRUE(level->itemPlaced[1]);
  EXPECT_FALSE(level->vaseTargets[1]->isVisible());
  placeItem(0);
  EXPECT_TRUE(level->itemPlaced[0]);
  EXPECT_TRUE(level->vaseTargets[2]->isVisible());
}

TEST_F(OpenHouse, AVaseItemDroppedElsewhereGoesBackHiddenAndWobblingAndProgressStays) {
  openVase();
  placeItem(0);
  d.drag(centre(item(1)), kOutside);
  EXPECT_FALSE(level->itemActive);
  EXPECT_TRUE(level->popupOpen);
  d.wait(0.55);
  EXPECT_FALSE(level->popupOpen);
  EXPECT_FALSE(item(1)->isVisible());
  EXPECT_TRUE(wobbles(item(1)));
  EXPECT_TRUE(level->itemPlaced[0]);
  EXPECT_FALSE(level->itemPlaced[1]);
  // A placed item cannot be taken again.
  d.tap({120, 398});
  EXPECT_FALSE(level->itemActive);
}

TEST_F(OpenHouse, TheLockAloneFinishesTheLevel) {
  openLock();
  unlock(2);
  EXPECT_TRUE(level->lockDone);
  EXPECT_FALSE(level->clothDone);
  EXPECT_FALSE(level->vaseDone);
  EXPECT_TRUE(level->doneButton->isVisible());
  d.tapNode(level->doneButton);
  EXPECT_FALSE(level->doneButton->isVisible());
  EXPECT_EQ(d.played("m_scene_done.mp3"), 1);
  EXPECT_TRUE(d.waitUntilShown(level->completePopup, 3.7));
  d.wait(1.4);
  EXPECT_EQ(level->completePopup->position(), eng::Vec2(320, 548));
}

class OpenHouseKeys : public OpenHouse, public testing::WithParamInterface<int> {};

TEST_P(OpenHouseKeys, AnyKeyTurnsThenOpensTheLock) {
  const int k = GetParam();
  const std::string n = std::to_string(k + 1);
  openLock();
  EXPECT_TRUE(level->lockCloseUp->isVisible());
  for (auto* b : level->keyButtons) EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(level->hintArrows[1]->isVisible());
  // One move straight onto the lock: the key lands then, a frame before the drag ends.
  d.drag(centre(key(k)), kCloseUp, 1);
  EXPECT_FALSE(level->keyActive);
  d.wait(0.42);
  EXPECT_NEAR(key(k)->position().x, 405, 0.01);
  EXPECT_NEAR(key(k)->position().y, 708, 0.01);
  d.wait(0.4);  // turning from 0.4 s: the turned picture from 0.7 s, the upright one from 1.0 s
  EXPECT_EQ(key(k)->imageFile(), "soh_key_app_" + n + ".png");
  d.wait(0.3);
  EXPECT_EQ(key(k)->imageFile(), "soh_key_" + n + ".png");
  d.wait(2.2);
  EXPECT_TRUE(level->popupOpen);
  EXPECT_TRUE(level->padlock->isVisible());
  d.wait(0.1);  // opening at 3.4 s
  EXPECT_FALSE(level->padlock->isVisible());
  EXPECT_FALSE(key(k)->isVisible());
  EXPECT_FALSE(level->lockCloseUp->isVisible());
  for (auto* b : level->keyButtons) EXPECT_FALSE(b->isVisible());
  d.wait(0.5);
  EXPECT_TRUE(level->lockDone);
  EXPECT_FALSE(level->popupOpen);
  EXPECT_EQ(level->taskPopup->scale(), 0);
  EXPECT_EQ(level->window->imageFile(), "soh_window_1.png");
  EXPECT_FALSE(level->doneButton->isVisible());
  d.wait(0.4);
  EXPECT_TRUE(level->doneButton->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EachKey, OpenHouseKeys, testing::Values(0, 1, 2));

TEST_F(OpenHouse, AKeyLetGoOutsideGoesBackHidesAndKeepsWobbling) {
  openLock();
  d.drag(centre(key(1)), kOutside);
  EXPECT_FALSE(level->keyActive);
  d.wait(0.55);
  EXPECT_EQ(key(1)->position().x, 320);
  EXPECT_FALSE(key(1)->isVisible());
  EXPECT_FALSE(level->popupOpen);
  EXPECT_TRUE(wobbles(key(1)));
  // Its button held again shows it, still wobbling.
  in().touchBegan(centre(level->keyButtons[1]));
  t.frame();
  EXPECT_TRUE(key(1)->isVisible());
  EXPECT_TRUE(level->keyActive);
  EXPECT_TRUE(wobbles(key(1)));
  lift();
  d.wait(0.55);
  // Let go again and again, it wobbles no harder: one wobble, two actions.
  d.drag(centre(key(1)), kOutside);
  d.wait(0.55);
  EXPECT_EQ(key(1)->numberOfRunningActions(), 2u);
  EXPECT_FALSE(level->lockDone);
  unlock(1);
  EXPECT_TRUE(level->lockDone);
}

TEST_F(OpenHouse, ThePadlockOpensOverTheVaseCloseUpOnTheSamePopup) {
  openVase();
  placeItem(0);
  d.tapNode(level->padlock);
  EXPECT_TRUE(level->lockOpening);
  d.wait(1.3);
  EXPECT_TRUE(level->lockShown);
  EXPECT_EQ(level->taskPopup->scale(), 1);
  EXPECT_TRUE(level->lockCloseUp->isVisible());
  // The vase's controls stay as they are.
  for (auto* b : level->vaseButtons) EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(item(0)->isVisible());
  EXPECT_TRUE(level->itemPlaced[0]);
  EXPECT_TRUE(level->vaseShown);
  EXPECT_EQ(d.played("m_sparking.mp3"), 2 + 1);  // two close-ups and the placed flower
}

TEST_F(OpenHouse, NothingStartsWhileACloseUpGrowsOrAThingIsHeld) {
  d.tapNode(level->vase);
  d.wait(0.3);
  const int clicks = d.played("m_click.mp3");
  d.tapNode(level->padlock);
  d.tapNode(level->cloth);
  EXPECT_FALSE(level->lockOpening);
  EXPECT_FALSE(level->clothActive);
  EXPECT_EQ(d.played("m_click.mp3"), clicks);
  d.wait(1.0);
  // Once a flower let go is back, the cloth answers again, even under the open close-up.
  d.drag(centre(item(3)), kOutside);
  d.wait(0.55);
  takeClothAndRub(spotBox(0), 1);
  EXPECT_TRUE(level->clothActive);
  EXPECT_EQ(level->dirtOpacity[0], 250);
}

}  // namespace
