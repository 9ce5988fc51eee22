// The level kit on a plain layer: its pieces answer the engine's real touches.

#include <gtest/gtest.h>

#include <string>

#include "effects/listenForTouches.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/kit/DragTool.h"
#include "scenes/levels/kit/ElementTable.h"
#include "scenes/levels/kit/PopIn.h"
#include "scenes/levels/kit/RubCounter.h"
#include "scenes/levels/kit/Stages.h"
#include "scenes/levels/kit/TouchTable.h"
#include "tests/support/LevelDriver.h"

namespace {

class LevelKit : public testing::Test {
 protected:
  void SetUp() override {
    t.addPicture("tool.png", 40, 40);
    t.addPicture("box.png", 100, 100);
    t.addPicture("part_1.png", 10, 10);
    t.addPicture("part_2.png", 20, 20);
    layer = t.runPlainScene();
  }
  test::TestEngine t;
  test::LevelDriver d{t};
  eng::Layer* layer = nullptr;
};

TEST_F(LevelKit, AnElementTableBuildsPicturesGroupsParentsAndStartStates) {
  eng::Sprite* box = nullptr;
  eng::Sprite* child = nullptr;
  std::array<eng::Sprite*, 2> parts{};
  std::vector<eng::Sprite*> shifted;
  const std::array<eng::Vec2, 2> places = {{{10, 20}, {30, 40}}};
  buildElements(layer, {
                           {"box.png", eng::Vec2{200, 300}, 5, kScaledOut, &box},
                           {"tool.png", eng::Vec2{50, 50}, 2, kClear, &child, &box},
                           {"part_", places, 7, kHidden, parts},
                           {"part_", {places, {100, 0}}, 1, kShown, shifted},
                       });
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->scale(), 0);
  EXPECT_EQ(box->localZOrder(), 5);
  EXPECT_EQ(child->parent(), box);
  EXPECT_EQ(child->opacity(), 0);
  EXPECT_EQ(parts[1]->imageFile(), "part_2.png");
  EXPECT_EQ(parts[1]->position(), eng::Vec2(30, 40));
  EXPECT_FALSE(parts[0]->isVisible());
  ASSERT_EQ(shifted.size(), 2u);
  EXPECT_EQ(shifted[0]->position(), eng::Vec2(110, 20));
}

TEST_F(LevelKit, TouchRulesRunInOrderAndTheBusyFlagStopsTheRest) {
  bool busy = false;
  std::vector<std::string> ran;
  TouchTable table(&busy);
  table.add({"first", HitArea::anywhere(), [] { return true; }, [&] { ran.push_back("first"); }});
  table.add({"blocked", HitArea::anywhere(), [] { return false; }, [&] { ran.push_back("blocked"); }});
  table.add({"busy", HitArea::anywhere(), [] { return true; }, [&] { ran.push_back("busy"); }, true});
  table.add({"after", HitArea::anywhere(), [] { return true; }, [&] { ran.push_back("after"); }});
  listenForTouches(*layer, [&](const eng::Touch& touch) {
    table.began(touch.location);
    return true;
  });
  d.tap({1, 1});
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "busy"}));
  EXPECT_TRUE(busy);
  EXPECT_EQ(d.played("m_click.mp3"), 2);
  d.tap({1, 1});
  EXPECT_EQ(ran.size(), 2u);
}

// Two stages in order on a plain layer: a tray button opens each, a close-up of two nodes pops in.
class LevelKitStages : public LevelKit {
 protected:
  void SetUp() override {
    LevelKit::SetUp();
    for (auto* b : {&first, &second, &backdrop, &card, &tool}) {
      *b = layer->add(eng::Sprite::create("box.png"), 1);
    }
    first->setPosition({100, 100});
    second->setPosition({300, 100});
    backdrop->setScale(0);
    card->setScale(0);
    tool->setPosition({500, 500});
    tool->setVisible(false);
    one = &stages.add({.name = "one",
                       .opener = first,
                       .closeUp = {{backdrop, &PopIn::backdrop}, {card, &PopIn::longShape}},
                       .readySound = "ready.mp3",
                       .tool = tool,
                       .takes = {{"tool", HitArea::fresh(tool), [this] { one->take(); }}},
                       .pays = 20,
                       .parts = 2});
    two = &stages.add({.name = "two", .opener = second, .after = one});
    listenForTouches(*layer, [this](const eng::Touch& touch) {
      stages.began(touch.location);
      return true;
    });
  }
  std::vector<int> paid;
  Stages stages{[this](int coins) { paid.push_back(coins); }};
  eng::Sprite *first = nullptr, *second = nullptr, *backdrop = nullptr, *card = nullptr, *tool = nullptr;
  Stage* one = nullptr;
  Stage* two = nullptr;
};

TEST_F(LevelKitStages, AStageOpensInItsTurnAndItsCloseUpEndsEachPopInWithTheReadyCallBack) {
  d.tap({300, 100});  // the second before the first is done: nothing
  EXPECT_TRUE(two->waiting());
  EXPECT_EQ(d.played("m_click.mp3"), 0);
  d.tap({100, 100});
  EXPECT_TRUE(one->opening());
  EXPECT_TRUE(stages.busy());
  d.tap({500, 500});  // the tool while the close-up grows: nothing
  EXPECT_FALSE(one->taken());
  d.wait(0.6);
  // The backdrop's short pop-in is over: ready once, the tool shown, the level free.
  EXPECT_EQ(d.played("ready.mp3"), 1);
  EXPECT_TRUE(one->ready());
  EXPECT_TRUE(tool->isVisible());
  EXPECT_FALSE(stages.busy());
  d.wait(0.6);
  EXPECT_EQ(d.played("ready.mp3"), 2);  // and again at the end of the card's
  d.tap({500, 500});
  EXPECT_TRUE(one->taken());
  EXPECT_TRUE(stages.busy());

  EXPECT_FALSE(one->finishPart(1));
  EXPECT_TRUE(one->finishPart(0));
  one->undoPart(0);
  EXPECT_FALSE(one->allParts());
  one->finish();
  EXPECT_TRUE(one->done());
  EXPECT_FALSE(one->taken());
  EXPECT_FALSE(stages.busy());
  one->closeAndPay();
  d.wait(0.5);
  EXPECT_EQ(paid, (std::vector<int>{20, 20}));  // one award per node of the close-up
  EXPECT_EQ(card->scale(), 0);
  d.tap({100, 100});  // a done stage opens no more
  EXPECT_TRUE(one->done());
  d.tap({300, 100});
  EXPECT_TRUE(two->opening());
  EXPECT_EQ(stages.find("two"), two);
  EXPECT_EQ(stages.find("three"), nullptr);
}

struct ReleaseCase {
  const char* name;
  Release release;
  eng::Vec2 restsAt;  // after the drag to (400, 400) and 1 s
  bool stillTaken;
};

class LevelKitRelease : public LevelKit, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(LevelKitRelease, AToolLetGoOutsideItsTargetObeysItsReleaseRule) {
  eng::Sprite* tool = layer->add(eng::Sprite::create("tool.png"), 1);
  tool->setPosition(100, 100);
  eng::Sprite* target = layer->add(eng::Sprite::create("box.png"), 0);
  target->setPosition(500, 900);
  bool taken = false, dropped = false;
  DragTool drag({tool, &taken, {0, 20}, HitArea::fresh(target), [&] { dropped = true; }, GetParam().release});
  listenForTouches(
      *layer,
      [&](const eng::Touch& touch) {
        if (tool->boundingBox().contains(touch.location) && !taken) drag.pickUp();
        return true;
      },
      [&](const eng::Touch& touch) { drag.moved(touch.location); },
      [&](const eng::Touch&) { drag.released(); });
  d.drag({100, 100}, {400, 400});
  EXPECT_EQ(taken, GetParam().stillTaken);
  d.wait(1.0);
  EXPECT_EQ(tool->position(), GetParam().restsAt);
  EXPECT_EQ(taken, GetParam().stillTaken);
  EXPECT_FALSE(dropped);
  // A drag into the target drops it, from wherever the finger starts when the tool stayed taken.
  d.drag(GetParam().stillTaken ? eng::Vec2{0, 0} : GetParam().restsAt, {500, 900});
  EXPECT_TRUE(dropped);
  EXPECT_FALSE(taken);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LevelKitRelease,
    testing::Values(ReleaseCase{"stays", Release::stay(), {400, 420}, true},
                    ReleaseCase{"toAPoint", Release::to({165, 448}), {165, 448}, false},
                    ReleaseCase{"toThePickUpPoint", Release::toPickUp(), {100, 100}, false},
                    ReleaseCase{"withABounce", Release::to({90, 858}).withBounce(30), {90, 858}, false}),
    [](const testing::TestParamInfo<ReleaseCase>& i) { return std::string(i.param.name); });

TEST_F(LevelKit, RubbingCountsOnlyInsideTheBoxWithItsSoundEveryTenthMoveOverAsharedCount) {
  eng::Sprite* box = layer->add(eng::Sprite::create("box.png"), 0);
  box->setPosition(300, 300);
  int shared = 0;
  RubCounter comb(&shared, {});
  RubCounter brush(&shared, {});
  RubCounter* active = &comb;
  int counted = 0;
  listenForTouches(
      *layer, [](const eng::Touch&) { return true; },
      [&](const eng::Touch& touch) { counted += active->rub(touch.location, HitArea::fresh(box)); });
  d.drag({0, 0}, {100, 100}, 5);  // outside
  EXPECT_EQ(counted, 0);
  d.rub(box->boundingBox(), 15);
  EXPECT_EQ(counted, 15);
  EXPECT_EQ(d.played("m_towel.mp3"), 2);  // the 1st and 11th
  active = &brush;                        // the count goes on from where the comb left it
  d.rub(box->boundingBox(), 6);
  EXPECT_EQ(shared, 42);
  EXPECT_EQ(d.played("m_towel.mp3"), 3);  // the 21st
}

}  // namespace
