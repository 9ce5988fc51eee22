// The Open house level on the headless clock with the real pictures, played through the touch path.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/Scene_Open_House.h"
#include "tests/support/LevelDriver.h"
#include "tests/support/LevelNodes.h"

namespace {

constexpr int kRubsPerSpot = 46;
const eng::Vec2 kCloseUp{320, 708};
const eng::Vec2 kAway{10320, 1548};
// Below the close-ups: a drag there from the row of buttons crosses no target.
const eng::Vec2 kOutside{600, 150};

// The level's nodes, found in its tree by picture when it opens.
struct Nodes {
  void find(eng::Node* level) {
    const test::LevelNodes f(level);
    vase = f.sprite("soh_vass.png");
    window = f.sprite("soh_window.png");
    padlock = f.sprite("soh_lock.png");
    for (std::size_t i = 0; i < hintArrows.size(); ++i) hintArrows[i] = f.sprite("c_arrow.png", i);
    dirtSpots = f.group<3>("soh_dirt_");
    cloth = f.sprite("soh_cloth.png");
    taskPopup = f.sprite("soh_bpop.png");
    lockCloseUp = f.sprite("soh_lock_pop.png");
    vasePop = f.sprite("soh_vase_pop.png");
    vaseButtons = f.group<6>("soh_btn_");
    vaseItems = f.group<6>("soh_popUp_btn_");
    vaseTargets = f.group<6>("soh_popUp_btn_", 1);
    keyButtons = f.group<3>("soh_key_btn_");
    keys = f.group<3>("soh_key_");
    doneButton = f.button("c_btn_next.png");
    completePopup = f.sprite("c_complete.png");
    girl = {f.sprite("soh_chr.png"), f.sprite("soh_eye_open.png"), f.sprite("soh_lips_1.png")};
  }
  eng::Sprite* vase = nullptr;
  eng::Sprite* window = nullptr;
  eng::Sprite* padlock = nullptr;
  std::array<eng::Sprite*, 3> hintArrows{};
  std::array<eng::Sprite*, 3> dirtSpots{};
  eng::Sprite* cloth = nullptr;
  eng::Sprite* taskPopup = nullptr;
  eng::Sprite* lockCloseUp = nullptr;
  eng::Sprite* vasePop = nullptr;
  std::array<eng::Sprite*, 6> vaseButtons{};
  std::array<eng::Sprite*, 6> vaseItems{};
  std::array<eng::Sprite*, 6> vaseTargets{};
  std::array<eng::Sprite*, 3> keyButtons{};
  std::array<eng::Sprite*, 3> keys{};
  eng::MenuItemImage* doneButton = nullptr;
  std::array<eng::Sprite*, 3> girl{};  // her body, eyes and lips
  eng::Sprite* completePopup = nullptr;
};

class OpenHouse : public testing::Test {
 protected:
  void SetUp() override {
    t.useAssetPack();
    t.director().runWithScene(Scene_Open_House::createScene());
    t.frame();
    level = d.screen<Scene_Open_House>();
    ASSERT_NE(level, nullptr);
    view.find(level);
    d.runTo(1.7);  // the cloth is in and the arrows show
  }
  eng::EventDispatcher& in() { return t.engine().input(); }
  static eng::Vec2 centre(const eng::Node* n) { return test::canvasBox(n).center(); }
  eng::Sprite* item(int n) const { return view.vaseItems[static_cast<std::size_t>(n)]; }
  eng::Sprite* key(int k) const { return view.keys[static_cast<std::size_t>(k)]; }
  eng::Rect spotBox(int i) const { return view.dirtSpots[static_cast<std::size_t>(i)]->boundingBox(); }

  // Down on the cloth, then `moves` moves to and fro inside the box, one frame apart.
  void takeClothAndRub(const eng::Rect& box, int moves) {
    in().touchBegan(centre(view.cloth));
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
    in().touchBegan(centre(view.cloth));
    t.frame();
    for (const eng::Rect& b : boxes) moveInside(b, kRubsPerSpot);
    lift();
    d.wait(1.1);  // the cloth leaves
  }
  void openVase() {
    d.tapNode(view.vase);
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
    d.tapNode(view.padlock);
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
  Nodes view;
};

TEST(OpenHouseIntro, TheClothSlidesInWobblingAndTheArrowsShowWhenItHasHopped) {
  test::TestEngine t;
  test::LevelDriver d{t};
  t.useAssetPack();
  t.director().runWithScene(Scene_Open_House::createScene());
  t.frame();
  auto* level = d.screen<Scene_Open_House>();
  ASSERT_NE(level, nullptr);
  Nodes view;
  view.find(level);
  EXPECT_EQ(view.cloth->position().x, -320);
  EXPECT_FALSE(view.doneButton->isVisible());
  EXPECT_EQ(view.taskPopup->scale(), 0);
  d.runTo(1.55);
  for (auto* a : view.hintArrows) EXPECT_FALSE(a->isVisible());
  d.runTo(1.65);
  for (auto* a : view.hintArrows) EXPECT_TRUE(a->isVisible());
  EXPECT_NEAR(view.cloth->position().x, 120, 0.01);
  EXPECT_NEAR(view.cloth->position().y, 648, 5.01);  // plus the wobble's bob
  EXPECT_NE(view.cloth->rotation(), 0);
  // No coins, no tray.
  EXPECT_EQ(test::findByImage(level, "c_coin_menu.png"), nullptr);
  EXPECT_EQ(test::findByImage(level, "c_coin_bg.png"), nullptr);
}

TEST_F(OpenHouse, EachSpotTakesFortySixRubsAndJumpsOutOfReach) {
  takeClothAndRub(spotBox(0), kRubsPerSpot - 1);
  EXPECT_EQ(view.dirtSpots[0]->opacity(), 30);
  EXPECT_FALSE((view.dirtSpots[0]->position() == kAway));
  const eng::Rect box = spotBox(0);
  moveInside(box, 1);
  EXPECT_EQ(view.dirtSpots[0]->opacity(), 0);
  EXPECT_TRUE((view.dirtSpots[0]->position() == kAway));
  EXPECT_EQ(view.dirtSpots[0]->position(), kAway);
  // Rubbing its old place does nothing more.
  moveInside(box, 10);
  EXPECT_EQ(d.played("m_towel.mp3"), 4);  // on rubs 1, 16, 31 and 46
  EXPECT_TRUE(level->stage("cloth")->taken());
  EXPECT_TRUE(level->busy());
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
}

TEST_F(OpenHouse, ALetGoClothGoesLowerAndWobblesAndTheSpotsKeepTheirFading) {
  takeClothAndRub(spotBox(1), 10);
  EXPECT_EQ(view.cloth->rotation(), 0);
  lift();
  EXPECT_FALSE(level->stage("cloth")->taken());
  EXPECT_TRUE(level->busy());
  d.wait(0.55);
  EXPECT_FALSE(level->busy());
  EXPECT_NEAR(view.cloth->position().x, 120, 0.01);
  EXPECT_NEAR(view.cloth->position().y, 548, 5.01);
  EXPECT_TRUE(wobbles(view.cloth));
  EXPECT_EQ(view.dirtSpots[1]->opacity(), 255 - 50);
  // Taken again, it carries on where it left off.
  takeClothAndRub(spotBox(1), kRubsPerSpot - 10);
  EXPECT_TRUE((view.dirtSpots[1]->position() == kAway));
}

TEST_F(OpenHouse, AllSpotsWipedSendTheClothAwayAndTheFirstArrowToTheVase) {
  const eng::Rect boxes[3] = {spotBox(0), spotBox(1), spotBox(2)};
  in().touchBegan(centre(view.cloth));
  t.frame();
  for (const eng::Rect& b : boxes) moveInside(b, kRubsPerSpot);
  EXPECT_FALSE(level->stage("cloth")->taken());
  EXPECT_TRUE(level->busy());
  lift();
  d.wait(0.9);
  EXPECT_FALSE(level->stage("cloth")->done());
  d.wait(0.2);
  EXPECT_TRUE(level->stage("cloth")->done());
  EXPECT_FALSE(level->busy());
  EXPECT_NEAR(view.cloth->position().x, -320, 0.01);
  EXPECT_NEAR(view.cloth->position().y, 548, 0.01);
  EXPECT_NEAR(view.cloth->rotation(), 360, 0.01);
  EXPECT_TRUE(view.hintArrows[0]->isVisible());
  EXPECT_NEAR(view.hintArrows[0]->position().x, 160, 10.01);  // plus its bob
  EXPECT_NEAR(view.hintArrows[0]->position().y, 188, 10.01);
  EXPECT_EQ(d.played("m_sparking.mp3"), 3);
}

TEST_F(OpenHouse, TheThirdArrowGoesWithTheFirstRubOfTheThirdSpotForGood) {
  EXPECT_TRUE(view.hintArrows[2]->isVisible());
  takeClothAndRub(spotBox(2), 1);
  EXPECT_FALSE(view.hintArrows[2]->isVisible());
  EXPECT_TRUE(view.hintArrows[0]->isVisible());
  EXPECT_TRUE(view.hintArrows[1]->isVisible());
  lift();
  d.wait(0.6);
  auto watch = [&] { return view.hintArrows[2]->isVisible(); };
  wipeAll();
  EXPECT_FALSE(d.waitFor(watch, 0.1));
  fillVase();
  EXPECT_FALSE(d.waitFor(watch, 0.1));
  openLock();
  unlock();
  EXPECT_FALSE(d.waitFor(watch, 5));
}

TEST_F(OpenHouse, AFilledVaseChangesItsPictureClosesTheCloseUpAndPointsAtThePadlock) {
  EXPECT_FALSE(view.vasePop->isVisible());
  openVase();
  EXPECT_EQ(d.played("m_sparking.mp3"), 1);
  // The close-up's vase stands under the bouquet's place, and every button lies on the card's face.
  EXPECT_TRUE(view.vasePop->isVisible());
  EXPECT_EQ(view.vasePop->position(), eng::Vec2(320, 569));
  EXPECT_LT(view.vasePop->localZOrder(), view.vaseTargets[0]->localZOrder());
  EXPECT_GT(view.vasePop->localZOrder(), view.taskPopup->localZOrder() - 1);
  for (auto* b : view.vaseButtons) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_GE(test::canvasBox(b).minX(), 68);
    EXPECT_LE(test::canvasBox(b).maxX(), 572);
  }
  for (auto* target : view.vaseTargets) EXPECT_EQ(target->opacity(), 50);
  EXPECT_FALSE(view.hintArrows[0]->isVisible());
  for (int n = 0; n < 6; ++n) placeItem(n);
  EXPECT_EQ(view.vase->imageFile(), "soh_vase.png");
  for (auto* b : view.vaseButtons) EXPECT_FALSE(b->isVisible());
  // The full vase stays to be seen until the card shrinks, then goes with the flowers.
  EXPECT_TRUE(view.vasePop->isVisible());
  for (auto* i : view.vaseItems) EXPECT_TRUE(i->isVisible());
  d.wait(0.5);
  EXPECT_FALSE(view.vasePop->isVisible());
  for (auto* i : view.vaseItems) EXPECT_FALSE(i->isVisible());
  EXPECT_TRUE(view.hintArrows[1]->isVisible());
  EXPECT_FALSE(level->stage("vase")->done());
  d.wait(1.1);
  EXPECT_TRUE(level->stage("vase")->done());
  EXPECT_EQ(view.taskPopup->scale(), 0);
  EXPECT_FALSE(level->busy());
  // The vase does not open again.
  d.tapNode(view.vase);
  EXPECT_FALSE(level->stage("vase")->opening());
  EXPECT_FALSE(view.doneButton->isVisible());
}

TEST_F(OpenHouse, AVaseItemCountsOnlyOnItsOwnTarget) {
  openVase();
  // Another item's target moved apart: the first item dropped there goes back.
  const eng::Vec2 apart{320, 900};
  view.vaseTargets[1]->setPosition(apart);
  placeItem(0, apart);
  EXPECT_FALSE(level->stage("vase")->partDone(0));
  EXPECT_FALSE(item(0)->isVisible());
  EXPECT_EQ(item(0)->position().x, 115);
  placeItem(1, apart);
  EXPECT_TRUE(level->stage("vase")->partDone(1));
  EXPECT_FALSE(view.vaseTargets[1]->isVisible());
  placeItem(0);
  EXPECT_TRUE(level->stage("vase")->partDone(0));
  EXPECT_TRUE(view.vaseTargets[2]->isVisible());
}

TEST_F(OpenHouse, AVaseItemDroppedElsewhereGoesBackHiddenAndWobblingAndProgressStays) {
  openVase();
  placeItem(0);
  d.drag(centre(item(1)), kOutside);
  EXPECT_FALSE(level->stage("vase")->taken());
  EXPECT_TRUE(level->busy());
  d.wait(0.55);
  EXPECT_FALSE(level->busy());
  EXPECT_FALSE(item(1)->isVisible());
  EXPECT_TRUE(wobbles(item(1)));
  EXPECT_TRUE(level->stage("vase")->partDone(0));
  EXPECT_FALSE(level->stage("vase")->partDone(1));
  // A placed item cannot be taken again.
  d.tap({120, 398});
  EXPECT_FALSE(level->stage("vase")->taken());
}

// Her body, eyes and lips keep their pictures through close-ups, praise and the level's end.
TEST_F(OpenHouse, TheGirlsPicturesStayTheSameThroughTheLevel) {
  const std::array<const char*, 3> pictures{"soh_chr.png", "soh_eye_open.png", "soh_lips_1.png"};
  auto same = [&](const char* when) {
    for (std::size_t i = 0; i < pictures.size(); ++i)
      EXPECT_EQ(view.girl[i]->imageFile(), pictures[i]) << when;
  };
  d.tapNode(view.padlock);
  d.wait(0.3);
  same("while the close-up pops in");
  d.wait(1.0);
  unlock(2);
  same("after the praise");
  d.tapNode(view.doneButton);
  d.wait(4.0);
  same("at the level's end");
}

TEST_F(OpenHouse, TheLockAloneFinishesTheLevel) {
  openLock();
  unlock(2);
  EXPECT_TRUE(level->stage("padlock")->done());
  EXPECT_FALSE(level->stage("cloth")->done());
  EXPECT_FALSE(level->stage("vase")->done());
  EXPECT_TRUE(view.doneButton->isVisible());
  d.tapNode(view.doneButton);
  EXPECT_FALSE(view.doneButton->isVisible());
  EXPECT_EQ(d.played("m_scene_done.mp3"), 1);
  EXPECT_TRUE(d.waitUntilShown(view.completePopup, 3.7));
  d.wait(1.4);
  EXPECT_EQ(view.completePopup->position(), eng::Vec2(320, 548));
}

class OpenHouseKeys : public OpenHouse, public testing::WithParamInterface<int> {};

TEST_P(OpenHouseKeys, AnyKeyTurnsThenOpensTheLock) {
  const int k = GetParam();
  const std::string n = std::to_string(k + 1);
  openLock();
  EXPECT_TRUE(view.lockCloseUp->isVisible());
  for (auto* b : view.keyButtons) EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(view.hintArrows[1]->isVisible());
  // One move straight onto the lock: the key lands then, a frame before the drag ends.
  d.drag(centre(key(k)), kCloseUp, 1);
  EXPECT_FALSE(level->stage("padlock")->taken());
  d.wait(0.42);
  EXPECT_NEAR(key(k)->position().x, 405, 0.01);
  EXPECT_NEAR(key(k)->position().y, 708, 0.01);
  d.wait(0.4);  // turning from 0.4 s: the turned picture from 0.7 s, the upright one from 1.0 s
  EXPECT_EQ(key(k)->imageFile(), "soh_key_app_" + n + ".png");
  d.wait(0.3);
  EXPECT_EQ(key(k)->imageFile(), "soh_key_" + n + ".png");
  d.wait(2.2);
  EXPECT_TRUE(level->busy());
  EXPECT_TRUE(view.padlock->isVisible());
  d.wait(0.1);  // opening at 3.4 s
  EXPECT_FALSE(view.padlock->isVisible());
  EXPECT_FALSE(key(k)->isVisible());
  EXPECT_FALSE(view.lockCloseUp->isVisible());
  for (auto* b : view.keyButtons) EXPECT_FALSE(b->isVisible());
  d.wait(0.5);
  EXPECT_TRUE(level->stage("padlock")->done());
  EXPECT_FALSE(level->busy());
  EXPECT_EQ(view.taskPopup->scale(), 0);
  EXPECT_EQ(view.window->imageFile(), "soh_window_1.png");
  EXPECT_FALSE(view.doneButton->isVisible());
  d.wait(0.4);
  EXPECT_TRUE(view.doneButton->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EachKey, OpenHouseKeys, testing::Values(0, 1, 2));

TEST_F(OpenHouse, AKeyLetGoOutsideGoesBackHidesAndKeepsWobbling) {
  openLock();
  d.drag(centre(key(1)), kOutside);
  EXPECT_FALSE(level->stage("padlock")->taken());
  d.wait(0.55);
  EXPECT_EQ(key(1)->position().x, 320);
  EXPECT_FALSE(key(1)->isVisible());
  EXPECT_FALSE(level->busy());
  EXPECT_TRUE(wobbles(key(1)));
  // Its button held again shows it, still wobbling.
  in().touchBegan(centre(view.keyButtons[1]));
  t.frame();
  EXPECT_TRUE(key(1)->isVisible());
  EXPECT_TRUE(level->stage("padlock")->taken());
  EXPECT_TRUE(wobbles(key(1)));
  lift();
  d.wait(0.55);
  // Let go again and again, it wobbles no harder: one wobble, two actions.
  d.drag(centre(key(1)), kOutside);
  d.wait(0.55);
  EXPECT_EQ(key(1)->numberOfRunningActions(), 2u);
  EXPECT_FALSE(level->stage("padlock")->done());
  unlock(1);
  EXPECT_TRUE(level->stage("padlock")->done());
}

TEST_F(OpenHouse, NothingStartsWhileACloseUpGrowsOrAThingIsHeld) {
  d.tapNode(view.vase);
  d.wait(0.3);
  const int clicks = d.played("m_click.mp3");
  d.tapNode(view.padlock);
  d.tapNode(view.cloth);
  EXPECT_FALSE(level->stage("padlock")->opening());
  EXPECT_FALSE(level->stage("cloth")->taken());
  EXPECT_EQ(d.played("m_click.mp3"), clicks);
  d.wait(1.0);
  // Once a flower let go is back, the level is free again, but the cloth under the open close-up
  // still takes no touch.
  d.drag(centre(item(3)), kOutside);
  d.wait(0.55);
  EXPECT_FALSE(level->busy());
  takeClothAndRub(spotBox(0), 1);
  EXPECT_FALSE(level->stage("cloth")->taken());
  EXPECT_EQ(view.dirtSpots[0]->opacity(), 255);
}

}  // namespace

namespace {

// Only what is on top takes a touch: the cloth lying under an open close-up stays where it is.
TEST_F(OpenHouse, WhileACloseUpIsUpTheClothUnderItTakesNoTouch) {
  openVase();
  takeClothAndRub(spotBox(0), 10);
  lift();
  EXPECT_FALSE(level->stage("cloth")->taken());
  EXPECT_EQ(view.dirtSpots[0]->opacity(), 255);
  // Closed again (the vase filled), the cloth answers.
  for (int n = 0; n < 6; ++n) placeItem(n);
  d.wait(1.6);
  takeClothAndRub(spotBox(0), 1);
  EXPECT_TRUE(level->stage("cloth")->taken());
}

}  // namespace
