/*
 * Drives a whole engine frame by frame to check when the director applies scene requests, which
 * scenes keep advancing meanwhile, and how actions and scheduled calls keep time. Each test makes
 * its own TestEngine, runs a first scene and calls frame() once before relying on it, because a
 * request takes effect only at the next frame. Time then moves through run(seconds). Results come
 * from node positions, counters captured by reference, or the logged scene events that sceneOps
 * turns into comparable strings.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/director/Transition.h"
#include "engine/scene/Layer.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

// The scene owns the layer, so *layerOut is only borrowed. It stays usable after the returned
// pointer is moved into the director, for as long as the scene itself lives.
std::unique_ptr<Scene> named(const std::string& name, Layer** layerOut = nullptr) {
  auto s = Scene::create();
  s->setName(name);
  auto* l = s->add(std::make_unique<Layer>());
  if (layerOut) *layerOut = l;
  return s;
}

// Flattens each logged event to "op scene depth", for example "push Mini 2". The depth goes
// through int so that it prints as 2 and not 2.000000.
std::vector<std::string> sceneOps(const test::TestEngine& t) {
  std::vector<std::string> out;
  for (const auto& e : t.events("scene"))
    out.push_back(e.str("op") + " " + e.str("scene") + " " +
                  std::to_string(static_cast<int>(e.num("depth"))));
  return out;
}

TEST(Director, RequestsApplyAtTheNextFrame) {
  test::TestEngine t;
  t.director().runWithScene(named("A"));
  EXPECT_EQ(t.director().runningScene(), nullptr);
  t.frame();
  ASSERT_NE(t.director().runningScene(), nullptr);
  EXPECT_EQ(t.director().runningScene()->name(), "A");
  t.director().replaceScene(named("B"), Transition::fade(1.0));
  EXPECT_EQ(t.director().runningScene()->name(), "A");
  t.frame();
  // The incoming scene counts as the running one from the first frame of the fade, not from its
  // end.
  EXPECT_EQ(t.director().runningScene()->name(), "B");
  EXPECT_TRUE(t.director().inTransition());
  t.run(1.0);
  EXPECT_FALSE(t.director().inTransition());
  EXPECT_EQ(sceneOps(t), (std::vector<std::string>{"run A 1", "replace B 1"}));
}

TEST(Director, TheIncomingSceneRunsFromTheStartOfItsTransitionAndTheOutgoingKeepsRunning) {
  test::TestEngine t;
  Layer* a = nullptr;
  Layer* b = nullptr;
  t.director().runWithScene(named("A", &a));
  t.frame();
  int aTicks = 0, bTicks = 0;
  a->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++aTicks; })})));
  auto sb = named("B", &b);
  b->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++bTicks; })})));
  t.director().replaceScene(std::move(sb), Transition::fade(1.0));
  // Stopping at 0.55 s, between the ticks due at 0.5 and 0.6 s, keeps rounding of the frame times
  // from changing the count.
  t.run(0.55);
  EXPECT_EQ(bTicks, 5);
  EXPECT_GE(aTicks, 5);  // still animating under the fade
  t.run(1.0);
  EXPECT_EQ(t.director().depth(), 1u);
  // 1.55 s in all hold 15 whole periods of 0.1 s, so the end of the fade neither restarted B's
  // action nor held it up.
  EXPECT_EQ(bTicks, 15);
}

TEST(Director, RequestsFromAReplacedSceneAreIgnored) {
  test::TestEngine t;
  Layer* a = nullptr;
  t.director().runWithScene(named("A", &a));
  t.frame();
  // A asks twice, 0.1 s apart, as two quick touches on the selection screen do.
  a->runAction(Sequence::create(
      {DelayTime::create(0.1),
       CallFunc::create([&] { t.director().replaceScene(named("B"), Transition::fade(0.8)); }),
       DelayTime::create(0.1),
       CallFunc::create([&] { t.director().replaceScene(named("C"), Transition::fade(0.8)); })}));
  // The second request comes at 0.2 s, inside the fade that began at about 0.1 s, while A still
  // animates. Two seconds outlast both fades, so a request for C that was merely delayed would
  // show up here.
  t.run(2);
  EXPECT_EQ(t.director().runningScene()->name(), "B");
  EXPECT_EQ(sceneOps(t), (std::vector<std::string>{"run A 1", "replace B 1"}));
}

TEST(Director, PushPausesTheSceneBelowAndPopResumesItWhereItWas) {
  test::TestEngine t;
  Layer* a = nullptr;
  t.director().runWithScene(named("A", &a));
  t.frame();
  auto* n = a->add(std::make_unique<Node>());
  n->runAction(MoveBy::create(2.0, {200, 0}));
  int scheduled = 0;
  n->schedule([&](double) { ++scheduled; }, 0.2, "tick");
  t.run(0.5);
  double x = n->position().x;
  int s = scheduled;
  t.director().pushScene(named("Mini"), Transition::moveInR(1.0));
  t.run(1.0);  // the move-in: A still animates
  double afterMoveIn = n->position().x;
  EXPECT_GT(afterMoveIn, x);
  t.run(3.0);
  EXPECT_DOUBLE_EQ(n->position().x, afterMoveIn);  // paused
  int pausedTicks = scheduled;
  t.director().popScene();
  t.run(0.5);
  // The move covers 100 points a second. About 1.5 s of it ran before the pause, so the last 0.5 s
  // adds 50 points and brings it to its end.
  EXPECT_NEAR(n->position().x, afterMoveIn + 50, 1.0);
  EXPECT_GT(scheduled, pausedTicks);
  EXPECT_GE(pausedTicks, s);
  // The logged depth is the one after the operation, and a pop names the scene it uncovers, not
  // the one it removes.
  EXPECT_EQ(sceneOps(t), (std::vector<std::string>{"run A 1", "push Mini 2", "pop A 1"}));
}

TEST(Director, ReplaceInsideAPushedSceneReplacesOnlyTheTop) {
  test::TestEngine t;
  t.director().runWithScene(named("Level"));
  t.frame();
  t.director().pushScene(named("Mini"), Transition::moveInR(1.0));
  // Slightly longer than the move-in, so the replace below starts with no transition under way.
  t.run(1.1);
  t.director().replaceScene(named("Home"), Transition::fade(1.0));
  t.run(1.1);
  ASSERT_EQ(t.director().depth(), 2u);
  EXPECT_EQ(t.director().stack()[0]->name(), "Level");
  EXPECT_TRUE(t.director().stack()[0]->isPaused());
  EXPECT_EQ(t.director().runningScene()->name(), "Home");
}

TEST(Director, StoppedFrameLoopFreezesEverything) {
  test::TestEngine t;
  Layer* a = nullptr;
  t.director().runWithScene(named("A", &a));
  t.frame();
  a->runAction(MoveBy::create(1.0, {100, 0}));
  t.run(0.5);
  t.director().stopAnimation();
  double time = t.now();
  // Frames are still requested here, but with the loop stopped they move neither the clock nor the
  // action. The later 0.5 s then completes the move from 50 to 100, so the stopped stretch is not
  // made up afterwards.
  for (int i = 0; i < 60; ++i) t.frame();
  EXPECT_DOUBLE_EQ(t.now(), time);
  EXPECT_NEAR(a->position().x, 50, 1e-6);
  t.director().startAnimation();
  t.run(0.5);
  EXPECT_NEAR(a->position().x, 100, 1e-6);
}

TEST(Director, EndStopsTheGame) {
  test::TestEngine t;
  t.director().runWithScene(named("A"));
  t.frame();
  t.director().end();
  t.frame();
  EXPECT_TRUE(t.director().hasEnded());
  // Two spaces, because this event carries an empty scene name between the operation and the
  // depth.
  EXPECT_EQ(sceneOps(t).back(), "end  1");
}

TEST(Director, ActionsOfANotYetRunningSceneStartWhenItRuns) {
  test::TestEngine t;
  t.director().runWithScene(named("A"));
  t.frame();
  Layer* b = nullptr;
  auto sb = named("B", &b);
  b->runAction(MoveBy::create(1.0, {100, 0}));
  t.run(2.0);  // B is not shown yet: its action waits
  EXPECT_DOUBLE_EQ(b->position().x, 0);
  t.director().replaceScene(std::move(sb));
  t.run(0.5);
  // The replace waits for a frame before B runs. At 100 points a second one frame is about 1.67
  // points, which the tolerance of 2 covers.
  EXPECT_NEAR(b->position().x, 50, 2);
}

TEST(Scheduler, FiresFiveTimesASecondAndKeepsItsPhaseOverAPause) {
  test::TestEngine t;
  Layer* a = nullptr;
  t.director().runWithScene(named("A", &a));
  t.frame();
  std::vector<double> at;
  a->schedule([&](double) { at.push_back(t.now()); }, 0.2, "poll");
  double start = t.now();
  t.run(1.0);
  EXPECT_EQ(at.size(), 5u);
  t.run(0.1);  // half-way to the next call
  t.director().pushScene(named("Over"));
  t.run(5);
  EXPECT_EQ(at.size(), 5u);
  t.director().popScene();
  // Long enough for the 0.1 s still missing from the interval, but too short for a fresh 0.2 s, so
  // exactly one call separates the two behaviours.
  t.run(0.15);
  ASSERT_EQ(at.size(), 6u);
  // The call lands 0.1 s after the pop, not 0.2 s: the gathered time was kept.
  EXPECT_NEAR(at[5] - start, 1.1 + 5.0 + 0.1, 1.5 / 60);
  a->unschedule("poll");
  t.run(1);
  EXPECT_EQ(at.size(), 6u);
}

}  // namespace

namespace {

TEST(Scheduler, ShortIntervalsFireEachTimeTheirIntervalGathers) {
  test::TestEngine t;
  t.director().runWithScene(named("A"));
  t.frame();
  Node* n = t.director().runningScene();
  int calls = 0;
  // The interval is shorter than a frame of 1/60 s, so about 200 calls a second are reached only
  // if one frame can fire several of them.
  n->schedule([&](double) { ++calls; }, 0.005, "fast");
  t.run(1.0);
  EXPECT_NEAR(calls, 200, 1);
  // A longer interval afterwards starts from at most one interval of gathered time: no burst.
  n->schedule([&](double) { ++calls; }, 1.0, "fast");
  // Reset after rescheduling under the same key, so only calls at the new interval count. At the
  // old interval, 2 s would give about 400.
  calls = 0;
  t.run(2.0);
  EXPECT_LE(calls, 2);
}

TEST(Scheduler, AnActionStartedByAScheduledCallKeepsItsFullLength) {
  test::TestEngine t;
  Layer* a = nullptr;
  t.director().runWithScene(named("A", &a));
  t.frame();
  double started = -1, ended = -1;
  a->schedule(
      [&](double) {
        // Without this the call would repeat every 0.5 s and overwrite both times.
        a->unschedule("once");
        started = t.now();
        a->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ended = t.now(); })}));
      },
      0.5, "once");
  t.run(2);
  // An action that also received the time of the frame that started it would end about 0.0167 s
  // early, far outside this tolerance.
  EXPECT_NEAR(ended - started, 0.5, 1e-6);
}

TEST(Director, RepeatForeverOfAnImmeasurablyShortBodyRunsOncePerFrame) {
  test::TestEngine t;
  Layer* a = nullptr;
  t.director().runWithScene(named("A", &a));
  t.frame();
  int runs = 0;
  // Using up a whole frame in steps of 1e-12 s would take over ten billion passes, so the repeat
  // has to give up after one pass a frame.
  a->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(1e-12), CallFunc::create([&] { ++runs; })})));
  t.run(1.0);
  EXPECT_NEAR(runs, 60, 1);
}

TEST(Director, RunningASecondFirstSceneReplacesTheFirst) {
  test::TestEngine t;
  Layer* a = nullptr;
  t.director().runWithScene(named("A", &a));
  t.frame();
  t.director().runWithScene(named("B"));
  t.frame();
  EXPECT_EQ(t.director().depth(), 1u);
  EXPECT_EQ(t.director().runningScene()->name(), "B");
}

}  // namespace
