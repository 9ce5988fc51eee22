/*
 * Runs the stuck hint on a plain layer under a clock the tests step by hand, and reads its
 * behaviour from the hand sprite and from the trace lines it writes on show, move and hide. The
 * fixture attaches one hint whose callback returns a target the test may change or empty at any
 * time, so each test is a matter of running time, changing the target or calling progress and
 * suspend, then comparing the lines. Six idle seconds bring the hand, and progress or the end of a
 * popup starts them afresh. The last part gives a pushed screen its own hint and leaves that
 * screen in four ways.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/director/Transition.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/kit/StuckHint.h"
#include "tests/support/TestEngine.h"

namespace {

// A hand over a plain layer whose target the test moves, hides and brings back.
class Hint : public testing::Test {
 protected:
  void SetUp() override {
    // Registers a stand-alone picture of known size, 110 by 130, so these tests need no asset
    // pack. It has to come before the hint is attached.
    t.addPicture(StuckHint::kPicture, 110, 130);
    layer = t.runPlainScene("Level");
    t.frame(0);
    // The callback reads the member each time it is asked, so a test only has to assign target for
    // the hint to notice. The frame of zero length before it leaves the idle count starting at 0.
    hint.attach(layer, [this] { return target; });
  }
  // The hint's trace lines so far, as "op x y".
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    // Coordinates are cut to whole numbers, which keeps the expected strings short and exact for
    // the whole-number targets used here.
    for (const auto& e : t.events("hint"))
      out.push_back(e.str("op") + " " + std::to_string(static_cast<int>(e.num("x"))) + " " +
                    std::to_string(static_cast<int>(e.num("y"))));
    return out;
  }

  test::TestEngine t;
  eng::Layer* layer = nullptr;
  std::optional<eng::Vec2> target = eng::Vec2{200, 300};
  // Declared last and so destroyed first, while the engine, the layer and the target its callback
  // reads still exist.
  StuckHint hint;
};

TEST_F(Hint, ComesAfterSixIdleSecondsTapsOverTheTargetAndGoesAtProgress) {
  // 5.9 s and then 0.3 s more put the six-second mark between two checks without depending on the
  // exact frame.
  t.run(5.9);
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(hint.hand()->isVisible());
  t.run(0.3);
  EXPECT_EQ(events(), (std::vector<std::string>{"show 200 300"}));
  EXPECT_TRUE(hint.showing());
  EXPECT_TRUE(hint.hand()->isVisible());
  // Drawn above everything on the layer.
  for (const auto& child : layer->children()) {
    if (child.get() == hint.hand()) continue;
    EXPECT_LT(child->localZOrder(), hint.hand()->localZOrder());
  }

  // It taps the air: the hand dips and comes back every few seconds, and stays near the target.
  double lowest = 1e9, highest = -1e9;
  // Six seconds of single frames, long enough to catch at least one dip, as the taps come every
  // few seconds.
  for (int i = 0; i < 6 * 60; ++i) {
    t.frame();
    lowest = std::min(lowest, hint.hand()->position().y);
    highest = std::max(highest, hint.hand()->position().y);
  }
  EXPECT_GT(highest - lowest, 8);
  EXPECT_LT((hint.hand()->position() - eng::Vec2{200, 300}).length(), 60);
  EXPECT_EQ(events().size(), 1u) << "no more lines while it taps";

  hint.progress();
  // No frame has run since the call, so the hand must go at once.
  EXPECT_FALSE(hint.hand()->isVisible());
  EXPECT_EQ(events().back(), "hide 200 300");
  t.run(5.9);
  EXPECT_FALSE(hint.showing()) << "the idle time starts again";
  t.run(0.3);
  EXPECT_TRUE(hint.showing());
}

TEST_F(Hint, OverAControlByAnEdgeTheWholeHandStaysOnTheCanvasAndStillPointsAtIt) {
  struct Edge {
    const char* name;
    eng::Vec2 control;
  } edges[] = {{"a tray button by the bottom", {120, 128}},
               {"the done button in the bottom-right corner", {520, 78}},
               {"a control by the right edge", {610, 548}}};
  for (const Edge& e : edges) {
    target = e.control;
    // Sends away the hand left from the previous edge and starts a new idle time, so that 6.2 s
    // suffice for each row.
    hint.progress();
    t.run(6.2);
    ASSERT_TRUE(hint.showing()) << e.name;
    for (int i = 0; i < 240; ++i) {  // the glide in and more than a turn of taps
      t.frame();
      // The box of the whole picture is tested, not the fingertip. With the control at x 610 only
      // 30 points are left to the edge for a hand 110 wide, so it has to shift or turn to fit.
      const eng::Rect box = hint.hand()->boundingBox();
      ASSERT_GE(box.minX(), -1e-6) << e.name << " after " << i << " frames";
      ASSERT_GE(box.minY(), -1e-6) << e.name << " after " << i << " frames";
      ASSERT_LE(box.maxX(), 640 + 1e-6) << e.name << " after " << i << " frames";
      ASSERT_LE(box.maxY(), 1096 + 1e-6) << e.name << " after " << i << " frames";
      // Once glided in, the fingertip stays within a hand's size of the control.
      if (i > 40) {
        EXPECT_LT((hint.hand()->position() - e.control).length(), 90) << e.name;
      }
    }
  }
}

TEST_F(Hint, NeverShowsWhileAPopupIsUpAndWaitsAFullIdleTimeAfterIt) {
  hint.suspend(true);
  // More than three idle times long, so none of it may count once the popup is gone.
  t.run(20);
  EXPECT_TRUE(events().empty());
  hint.suspend(false);
  t.run(5.9);
  EXPECT_TRUE(events().empty());
  t.run(0.3);
  ASSERT_TRUE(hint.showing());
  // A popup coming up while it shows sends it away at once.
  hint.suspend(true);
  EXPECT_FALSE(hint.hand()->isVisible());
  t.run(10);
  EXPECT_EQ(events(), (std::vector<std::string>{"show 200 300", "hide 200 300"}));
}

TEST_F(Hint, WaitsWhileThereIsNothingToDoAndFollowsAControlThatMoved) {
  // These 4 s are kept while there is no target: 4 + 1.9 = 5.9 is still too early, and 0.3 more
  // brings the hint. The ten seconds between do not count.
  t.run(4);
  target.reset();  // a step plays: nothing to do
  t.run(10);
  EXPECT_TRUE(events().empty());
  target = eng::Vec2{400, 500};
  t.run(1.9);
  EXPECT_TRUE(events().empty()) << "the four seconds before the step count, the step itself does not";
  t.run(0.3);
  EXPECT_EQ(events(), (std::vector<std::string>{"show 400 500"}));
  target = eng::Vec2{405, 503};  // a wobble: it stays
  t.run(1);
  // Some 300 points away, so the hand follows and writes a move line. The shift of 5 and 3 points
  // before it wrote none.
  target = eng::Vec2{100, 500};
  t.run(1);
  target.reset();
  t.frame();
  t.run(0.2);
  EXPECT_EQ(events(), (std::vector<std::string>{"show 400 500", "move 100 500", "hide 100 500"}));
}

TEST_F(Hint, WhereThingsToDoComeByThemselvesTheIdleClockRunsThroughTheGaps) {
  StuckHint coins;
  StuckHint::Settings settings;
  settings.idleWithoutTarget = true;
  std::optional<eng::Vec2> lane;
  coins.attach(
      layer, [&lane] { return lane; }, settings);
  // Checked through showing() and not the trace, because the fixture's own hint runs on the same
  // layer and writes its lines after six seconds.
  t.run(7);
  EXPECT_FALSE(coins.showing());
  lane = eng::Vec2{120, 380};
  t.run(0.2);
  EXPECT_TRUE(coins.showing()) << "at once: the child has been idle for seven seconds";
}

TEST_F(Hint, ATouchOnTheHandReachesWhatLiesUnderIt) {
  int began = 0;
  eng::TouchListener touch;
  touch.onBegan = [&](const eng::Touch&) {
    ++began;
    // Returning true claims the touch. The count reaches 1 only if the hand, drawn above the
    // layer, does not take the touch first.
    return true;
  };
  touch.onEnded = [](const eng::Touch&) {};
  t.engine().input().addTouchListener(layer, std::move(touch));
  t.run(7);
  ASSERT_TRUE(hint.showing());
  t.tapNode(hint.hand());
  EXPECT_EQ(began, 1);
  EXPECT_TRUE(t.sounds().empty()) << "the hint is silent";
}

// A screen that owns its hint, as every screen does, pushed over another one.
struct HintedLayer : eng::Layer {
  // A member of the layer, so it is destroyed before the eng::Layer part it was attached to.
  StuckHint hint;
};

struct Leaving {
  const char* name;
  std::function<void(test::TestEngine&)> leave;
};

// gtest finds this by argument type and prints the row's name instead of its raw bytes.
void PrintTo(const Leaving& row, std::ostream* os) { *os << row.name; }

class HintOnALeavingScreen : public testing::TestWithParam<Leaving> {};

TEST_P(HintOnALeavingScreen, HidesOnceAndNeverShowsAgain) {
  test::TestEngine t;
  t.addPicture(StuckHint::kPicture, 110, 130);
  // Gives popScene a screen to return to.
  t.runPlainScene("Under");
  auto scene = eng::Scene::create();
  auto* layer = scene->add(std::make_unique<HintedLayer>());
  t.director().pushScene(std::move(scene));
  t.frame(0);
  layer->hint.attach(layer, [] { return eng::Vec2{200, 300}; });
  t.run(6.2);
  GetParam().leave(t);
  // Twice the idle time and far longer than the one-second transitions, so a hint that was still
  // counting on the old screen would show again.
  t.run(12);
  std::vector<std::string> ops;
  for (const auto& e : t.events("hint")) ops.push_back(e.str("op"));
  EXPECT_EQ(ops, (std::vector<std::string>{"show", "hide"}));
}

std::unique_ptr<eng::Scene> plainScene() {
  auto s = eng::Scene::create();
  s->add(std::make_unique<eng::Layer>());
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Leaves, HintOnALeavingScreen,
    testing::Values(Leaving{"popped", [](test::TestEngine& game) { game.director().popScene(); }},
                    Leaving{"replaced_at_once", [](test::TestEngine& game) { game.runPlainScene("Next"); }},
                    Leaving{"replaced_with_a_fade",
                            [](test::TestEngine& game) {
                              game.director().replaceScene(plainScene(), eng::Transition::fade(1.0));
                            }},
                    Leaving{"covered_sliding",
                            [](test::TestEngine& game) {
                              game.director().pushScene(plainScene(), eng::Transition::moveInR(1.0));
                            }}),
    [](const testing::TestParamInfo<Leaving>& row) { return std::string(row.param.name); });

}  // namespace
