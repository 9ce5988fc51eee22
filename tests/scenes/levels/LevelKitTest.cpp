// The level kit on a plain layer: its pieces answer the engine's real touches.

#include <gtest/gtest.h>

#include <string>

#include "effects/listenForTouches.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/kit/DragTool.h"
#include "scenes/levels/kit/ElementTable.h"
#include "scenes/levels/kit/LandAndHop.h"
#include "scenes/levels/kit/PopIn.h"
#include "scenes/levels/kit/RubCounter.h"
#include "scenes/levels/kit/RubFade.h"
#include "scenes/levels/kit/Stages.h"
#include "scenes/levels/kit/TouchTable.h"
#include "tests/scenes/levels/LevelDriver.h"

namespace {

// Drives the level kit's pieces on an empty layer, with small made-up pictures instead of the
// asset pack, and reads back positions, opacities, flags and sounds. Tests that need a finger pass
// the layer's touches to the piece through listenForTouches, so a touch takes the engine's route
// before a table, stage, tool or rub sees it. The derived fixtures add a pair of ordered stages, a
// release rule per case, or two draggable tools on one stage. Pieces work together through state
// the test can watch: a busy flag that blocks further touches, a taken flag for a carried tool,
// and a rub count that two counters can share.
class LevelKit : public testing::Test {
 protected:
  // The sizes matter to the touch points used below: box.png reaches 50 points each way from its
  // position, so a box at (300, 300) covers 250 to 350 on both axes, and tool.png reaches 20.
  void SetUp() override {
    t.addPicture("tool.png", 40, 40);
    t.addPicture("box.png", 100, 100);
    t.addPicture("part_1.png", 10, 10);
    t.addPicture("part_2.png", 20, 20);
    layer = t.runPlainScene();
  }
  test::TestEngine t;
  // The driver is built from the engine, so it has to stay declared after it.
  test::LevelDriver d{t};
  eng::Layer* layer = nullptr;
};

TEST_F(LevelKit, AnElementTableBuildsPicturesGroupsParentsAndStartStates) {
  eng::Sprite* box = nullptr;
  eng::Sprite* child = nullptr;
  std::array<eng::Sprite*, 2> parts{};
  std::vector<eng::Sprite*> shifted;
  const std::array<eng::Vec2, 2> places = {{{10, 20}, {30, 40}}};
  // Rows are built in order and hand their sprites back through the pointers. The tool's row names
  // its parent by the address of box, because box is still null when the table is written and is
  // filled by the row before it. A row with several places numbers its pictures from 1, so "part_"
  // gives part_1.png and part_2.png.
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
  // The row's shift is added to each place: (10, 20) plus (100, 0) gives (110, 20). The vector
  // started empty, so the table also sized it to the two places.
  EXPECT_EQ(shifted[0]->position(), eng::Vec2(110, 20));
}

TEST_F(LevelKit, TouchRulesRunInOrderAndTheBusyFlagStopsTheRest) {
  bool busy = false;
  std::vector<std::string> ran;
  TouchTable table(&busy);
  table.add({"first", HitArea::anywhere(), [] { return true; }, [&] { ran.push_back("first"); }});
  table.add({"blocked", HitArea::anywhere(), [] { return false; }, [&] { ran.push_back("blocked"); }});
  // The trailing true makes this rule raise the busy flag when it runs, which ends the pass before
  // "after" although that rule's condition holds.
  table.add({"busy", HitArea::anywhere(), [] { return true; }, [&] { ran.push_back("busy"); }, true});
  table.add({"after", HitArea::anywhere(), [] { return true; }, [&] { ran.push_back("after"); }});
  listenForTouches(*layer, [&](const eng::Touch& touch) {
    table.began(touch.location);
    return true;
  });
  d.tap({1, 1});
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "busy"}));
  EXPECT_TRUE(busy);
  // One click for each rule that ran; the rule whose condition failed made no sound.
  EXPECT_EQ(d.played("m_click.mp3"), 2);
  // The flag is still up from the first tap, so this one does not even reach "first", and the list
  // stays at two entries.
  d.tap({1, 1});
  EXPECT_EQ(ran.size(), 2u);
}

// Two stages in order on a plain layer: a tray button opens each, a close-up of two nodes pops in.
class LevelKitStages : public LevelKit {
 protected:
  void SetUp() override {
    // The base set-up comes first because it registers box.png and creates the layer the sprites
    // are added to.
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
    // The pointer is kept while another stage is added, so add must return a reference that stays
    // valid as the list grows. The take's action reads the member when it is tapped, by which time
    // it has been assigned.
    one = &stages.add({.name = "one",
                       .opener = first,
                       .closeUp = {{backdrop, &PopIn::backdrop}, {card, &PopIn::longShape}},
                       .readySound = "ready.mp3",
                       .tool = tool,
                       .takes = {{"tool", HitArea::fresh(tool), [this] { one->take(); }}},
                       .pays = 20,
                       .parts = 2});
    // With one named as its predecessor, this stage ignores its opener until that stage is done.
    two = &stages.add({.name = "two", .opener = second, .after = one});
    listenForTouches(*layer, [this](const eng::Touch& touch) {
      stages.began(touch.location);
      return true;
    });
  }
  std::vector<int> paid;
  // Declared after paid, which its callback writes to, so the list is built before the stages and
  // destroyed after them.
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
  // Taking the tool makes the whole level busy again, until finish frees it.
  EXPECT_TRUE(stages.busy());

  // finishPart returns true only when no part is left: part 1 alone leaves part 0 open, and part 0
  // then completes the pair.
  EXPECT_FALSE(one->finishPart(1));
  EXPECT_TRUE(one->finishPart(0));
  one->undoPart(0);
  EXPECT_FALSE(one->allParts());
  // finish does not ask for all the parts: part 0 has just been undone, and the stage still
  // becomes done, drops its taken tool and frees the level.
  one->finish();
  EXPECT_TRUE(one->done());
  EXPECT_FALSE(one->taken());
  EXPECT_FALSE(stages.busy());
  one->closeAndPay();
  d.wait(0.5);
  // The stage pays 20 and its close-up has the backdrop and the card, so closing it calls the
  // award twice, 40 coins in all.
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

// LevelKit already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LevelKitRelease : public LevelKit, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(LevelKitRelease, AToolLetGoOutsideItsTargetObeysItsReleaseRule) {
  eng::Sprite* tool = layer->add(eng::Sprite::create("tool.png"), 1);
  tool->setPosition(100, 100);
  eng::Sprite* target = layer->add(eng::Sprite::create("box.png"), 0);
  // The target covers 450 to 550 across and 850 to 950 up, so letting go at (400, 400) misses it
  // and the release rule decides.
  target->setPosition(500, 900);
  bool taken = false, dropped = false;
  // The tool hangs 20 points above the finger, which is why the "stays" case rests at (400, 420)
  // after a drag to (400, 400). The other cases name the exact place where the flight ends, and a
  // bounce must leave no offset there.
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
  // Checked both right after the drag and after the flight: a tool on its way back already counts
  // as let go, and landing does not change that.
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
  // Both counters write to the same int, so switching tools carries on the progress instead of
  // starting from zero.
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
  // Each counted move adds 2: 15 with the comb make 30, and 6 with the brush bring it to 42.
  EXPECT_EQ(shared, 42);
  EXPECT_EQ(d.played("m_towel.mp3"), 3);  // the 21st
}

// Two takes with a tool each on one stage: the stage picks up, moves and lets go the tool of the
// take that acted, with no index kept by the level.
class LevelKitDrag : public LevelKit {
 protected:
  void SetUp() override {
    LevelKit::SetUp();
    for (std::size_t i = 0; i < 2; ++i) {
      tools[i] = layer->add(eng::Sprite::create("tool.png"), 2);
      tools[i]->setPosition(homes[i]);
      targets[i] = layer->add(eng::Sprite::create("box.png"), 1);
      targets[i]->setPosition(500, 300 + 400 * static_cast<double>(i));
    }
    // Each action captures its own index by value, so the lists filled below show which take
    // acted. Letting go off target sends the tool home in half a second, and the rule's follow-up
    // frees the stages, which picking it up had made busy.
    std::vector<Stage::Take> takes;
    for (std::size_t i = 0; i < 2; ++i)
      takes.push_back(
          {.name = "tool",
           .where = HitArea::fresh(tools[i]),
           .action = [this, i] { picked.push_back(static_cast<int>(i)); },
           .drag = DragTool::Settings{.tool = tools[i],
                                      .offset = {0, 20},
                                      .target = HitArea::fresh(targets[i]),
                                      .onTarget = [this, i] { dropped.push_back(static_cast<int>(i)); },
                                      .release = Release::to(homes[i], 0.5).then([this] { stages.free(); })},
           .whileCarried =
               [this, i](eng::Vec2 p) {
                 carried.push_back({static_cast<int>(i), p});
               }});
    // There is no opener here; openAtStart lets the takes answer the first touch.
    stage = &stages.add({.name = "tools", .takes = std::move(takes), .openAtStart = true});
    listenForTouches(
        *layer,
        [this](const eng::Touch& touch) {
          stages.began(touch.location);
          return true;
        },
        [this](const eng::Touch& touch) { stages.moved(touch.location); },
        [this](const eng::Touch&) { stages.released(); });
  }
  Stages stages{[](int) {}};
  Stage* stage = nullptr;
  std::array<eng::Vec2, 2> homes = {{{100, 100}, {100, 300}}};
  std::array<eng::Sprite*, 2> tools{};
  std::array<eng::Sprite*, 2> targets{};
  std::vector<int> picked, dropped;
  std::vector<std::pair<int, eng::Vec2>> carried;
};

TEST_F(LevelKitDrag, TheTakeThatActedHasItsToolMovedDroppedAndLetGoByTheStage) {
  // The last argument leaves the finger down, so the tool can be checked in mid-carry before the
  // touch is ended by hand.
  d.drag(homes[1], {300, 300}, 4, false);
  EXPECT_EQ(picked, (std::vector<int>{1}));
  ASSERT_EQ(carried.size(), 4u);
  EXPECT_EQ(carried.back().first, 1);
  EXPECT_EQ(tools[1]->position(), (eng::Vec2{300, 320}));  // the finger plus its offset
  EXPECT_EQ(tools[0]->position(), homes[0]);
  EXPECT_TRUE(stage->taken());
  t.engine().input().touchEnded({300, 300});
  EXPECT_FALSE(stage->taken());  // let go: it flies home by its release rule
  // Long enough for the 0.5 s flight home and the follow-up that frees the stages.
  d.wait(0.6);
  EXPECT_EQ(tools[1]->position(), homes[1]);
  EXPECT_FALSE(stages.busy());

  d.drag(homes[0], {500, 300}, 4);  // the first tool into its own target
  EXPECT_EQ(picked, (std::vector<int>{1, 0}));
  EXPECT_EQ(dropped, (std::vector<int>{0}));
  EXPECT_FALSE(stage->taken());
  EXPECT_EQ(carried.back().first, 0);
}

TEST_F(LevelKit, RubbingFadesEveryFadeInsideItsAreaAndEndsOnceAllAreThrough) {
  eng::Sprite* area = layer->add(eng::Sprite::create("box.png"), 0);
  area->setPosition(300, 300);
  eng::Sprite* dirt = layer->add(eng::Sprite::create("part_1.png"), 1);
  eng::Sprite* shine = layer->add(eng::Sprite::create("part_2.png"), 1);
  shine->setOpacity(0);
  int count = 0, rubs = 0, faded = 0;
  RubCounter counter(&count, {});
  RubFade fade({.area = area,
                .counter = &counter,
                .fades = {{.nodes = {dirt}, .from = 255, .step = -50, .limit = 100, .snap = 0},
                          {.nodes = {shine}, .from = 0, .step = 30, .limit = 150, .snap = 255}},
                .onRub = [&] { ++rubs; },
                .onFaded = [&] { ++faded; }});
  listenForTouches(
      *layer, [](const eng::Touch&) { return true; },
      [&](const eng::Touch& touch) { fade.rub(touch.location); });
  d.drag({0, 0}, {100, 100}, 5);  // outside the area
  EXPECT_EQ(rubs, 0);
  d.rub(area->boundingBox(), 3, false);
  // Three moves take the dirt from 255 to 105, just short of its limit of 100, and the shine from
  // 0 to 90 of 150, so neither is through yet.
  EXPECT_EQ(dirt->opacity(), 105);
  EXPECT_EQ(shine->opacity(), 90);
  EXPECT_EQ(faded, 0);
  // The dirt is through on the 4th move, the shine only on the 5th: then both jump to their ends.
  d.rub(area->boundingBox(), 5);
  EXPECT_EQ(faded, 1);
  EXPECT_TRUE(fade.faded());
  EXPECT_EQ(dirt->opacity(), 0);
  EXPECT_EQ(shine->opacity(), 255);
  // Reaching the limit exactly is enough: the fifth move brings the shine to 5 times 30, which is
  // 150. The last three of the eight moves come after the end and neither call onRub nor add to
  // the count.
  EXPECT_EQ(rubs, 5);
  EXPECT_EQ(count, 10);  // the counter steps by 2 a counted move
}

TEST_F(LevelKit, ALandingFliesToItsPlaceHopsAndThenRunsWhatFollows) {
  eng::Sprite* piece = layer->add(eng::Sprite::create("tool.png"), 0);
  piece->setPosition(0, 0);
  int landed = 0;
  piece->runAction(LandAndHop{
      .to = {200, 100}, .flight = 0.5, .height = 30, .then = {eng::CallFunc::create([&] { ++landed; })}}
                       .action());
  d.wait(0.5);
  EXPECT_NEAR(piece->position().x, 200, 1e-6);
  d.wait(0.1);
  // The hop takes 0.1 s up and 0.1 s down: at 0.6 s the piece is 30 above its place, at 100 + 30 =
  // 130, and what follows must wait until it is down again at 0.7 s.
  EXPECT_NEAR(piece->position().y, 130, 1e-6);  // up at the top of the hop
  EXPECT_EQ(landed, 0);
  d.wait(0.1);
  EXPECT_NEAR(piece->position().y, 100, 1e-6);
  EXPECT_EQ(landed, 1);
}

}  // namespace
