/*
 * Runs timed actions on a test engine whose clock moves only when told to, and checks when
 * call-backs fire and where nodes end up. Recorder's call-backs note the engine time, and
 * expectTimes compares those notes with the sums worked out by hand. The parameterised ChainTiming
 * cases cover sequences of delays and moves; the single tests cover sharing, repeating, spawning,
 * large frames, and stopping or removing a node from its own call-back. In each test the engine is
 * declared first, because the scene, nodes and recorders all lean on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

// Each action from mark() captures this, so a Recorder must stay where it is and outlive the run
// of the actions it has handed out.
struct Recorder {
  test::TestEngine& t;
  std::vector<double> times;
  ActionPtr mark() {
    return CallFunc::create([this] { times.push_back(t.now()); });
  }
};

// The size check guards the indexing below it. ASSERT_EQ leaves only this helper, so the calling
// test carries on after a mismatch. A call-back is noted at the time of the frame it fires in,
// hence one frame of tolerance, and 1e-9 absorbs rounding at exactly one frame.
void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], kFrame + 1e-9) << "call-back " << i;
}

struct ChainCase {
  const char* name;
  std::vector<double> delays;  // a call-back follows each step; negative = a move of that length
  std::vector<double> expected;
};

class ChainTiming : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainTiming, CallBacksFireAtTheSumOfTheStepsBeforeThem) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  Recorder rec{t, {}};
  std::vector<ActionPtr> steps;
  for (double d : GetParam().delays) {
    // Zero counts as a delay, so 0.0 tests an empty step, while -0.4 becomes a move lasting 0.4 s.
    steps.push_back(d >= 0 ? DelayTime::create(d) : MoveBy::create(-d, {10, 0}));
    steps.push_back(rec.mark());
  }
  // The expected times count from the start of the chain, so the clock reading is taken before the
  // action is run and subtracted later.
  double start = t.now();
  layer->runAction(Sequence::create(steps));
  // The longest chain lasts 10 s, so a call-back that fired once too often would still be caught
  // by the count.
  t.run(30);
  std::vector<double> rel;
  for (double x : rec.times) rel.push_back(x - start);
  expectTimes(rel, GetParam().expected);
}

std::vector<double> twentyHalves() {
  std::vector<double> v;
  for (int i = 1; i <= 20; ++i) v.push_back(0.5 * i);
  return v;
}

// Steps that are not whole frames long: each ends inside a frame, and what is left of that frame
// belongs to the next step. Dropped, every step would round up to a frame and the chain would drift.
std::vector<double> multiples(double step, int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(step * i);
  return v;
}
// Begins with a move: alternating(0.33, 0.33, 16) gives -0.33, 0.33, -0.33 and so on, which the
// test turns into moves and delays.
std::vector<double> alternating(double delay, double move, int n) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) v.push_back(i % 2 ? delay : -move);
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ChainTiming,
    ::testing::Values(
        ChainCase{"delays", {0.5, 1.0, 0.3}, {0.5, 1.5, 1.8}},
        ChainCase{"moves_and_delays", {-0.4, 0.1, -0.1, 0.3}, {0.4, 0.5, 0.6, 0.9}},
        ChainCase{"zero_delay", {0.0, 0.25, 0.0}, {0.0, 0.25, 0.25}},
        ChainCase{"odd_lengths", {0.33, 0.33, 0.34}, {0.33, 0.66, 1.0}},
        ChainCase{"twenty_steps_no_drift", std::vector<double>(20, 0.5), twentyHalves()},
        ChainCase{"twenty_odd_steps_no_drift", std::vector<double>(20, 0.33), multiples(0.33, 20)},
        ChainCase{"odd_moves_and_delays_no_drift", alternating(0.33, 0.33, 16), multiples(0.33, 16)},
        ChainCase{"tenth_steps_no_drift", std::vector<double>(30, 0.11), multiples(0.11, 30)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ActionTiming, OneCallBackInTwoSequencesRunsAtTheEndOfEach) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  int runs = 0;
  // One action object sits in both sequences, so neither may mark it as finished for the other.
  // The 0.3 s sequence has run it by 0.5 s, the 0.7 s one by 1.0 s.
  ActionPtr shared = CallFunc::create([&] { ++runs; });
  layer->runAction(Sequence::create({DelayTime::create(0.7), shared}));
  layer->runAction(Sequence::create({DelayTime::create(0.3), shared}));
  t.run(0.5);
  EXPECT_EQ(runs, 1);
  t.run(0.5);
  EXPECT_EQ(runs, 2);
}

TEST(ActionTiming, RepeatForeverKeepsItsPeriodOverAMinute) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  Recorder rec{t, {}};
  layer->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.7), rec.mark()})));
  t.run(60);
  // 85 whole periods fit, the last ending at 59.5 s; an 86th would need 60.2 s.
  ASSERT_EQ(rec.times.size(), 85u);  // 60 / 0.7
  EXPECT_NEAR(rec.times.back(), 85 * 0.7, kFrame);
}

TEST(ActionTiming, ScaleToIsLinear) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  auto* n = layer->add(std::make_unique<Node>());
  n->setScale(0.5);
  n->runAction(ScaleTo::create(1.0, 0.9));
  t.run(0.5);
  // Halfway from 0.5 to 0.9 is 0.7.
  EXPECT_NEAR(n->scale(), 0.7, 1e-9);
  t.run(0.6);
  EXPECT_DOUBLE_EQ(n->scale(), 0.9);
}

TEST(ActionTiming, LeftoverTimeCarriesIntoTheNextStepWithLargeFrames) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  auto* n = layer->add(std::make_unique<Node>());
  n->runAction(Sequence::create({DelayTime::create(0.25), MoveBy::create(1.0, {100, 0})}));
  t.run(0.75, 0.25);  // frames of 0.25 s: the move has run 0.5 s
  EXPECT_NEAR(n->position().x, 50, 1e-9);
}

TEST(ActionTiming, TheLeftoverOfALargeFrameIsNotLost) {
  // Frames of 0.25 s over a 0.3 s delay: the second frame ends the delay 0.2 s early, and the move
  // gets those 0.2 s in the same frame.
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  auto* n = layer->add(std::make_unique<Node>());
  Recorder rec{t, {}};
  n->runAction(Sequence::create(
      {DelayTime::create(0.3), MoveBy::create(1.0, {100, 0}), rec.mark(), MoveBy::create(0.3, {0, 30})}));
  t.run(0.5, 0.25);
  // At 0.5 s the move has had 0.2 s of its 1 s, so x is 20; had the leftover been dropped, x would
  // still be 0.
  EXPECT_NEAR(n->position().x, 20, 1e-9);
  t.run(0.25, 0.25);
  EXPECT_NEAR(n->position().x, 45, 1e-9);
  t.run(0.75, 0.25);  // 1.5 s in: the move ended at 1.3 and the rise has had 0.2 s
  EXPECT_NEAR(n->position().x, 100, 1e-9);
  EXPECT_NEAR(n->position().y, 20, 1e-9);
  ASSERT_EQ(rec.times.size(), 1u);
  EXPECT_NEAR(rec.times[0], 1.5, 1e-9);  // in the frame where the move ended
}

TEST(ActionTiming, RepeatsOfOddLengthsKeepTheirPeriod) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  Recorder forever{t, {}};
  Recorder counted{t, {}};
  layer->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.33), forever.mark()})));
  layer->runAction(Repeat::create(Sequence::create({DelayTime::create(0.21), counted.mark()}), 40));
  // By 10 s the endless sequence has fired 30 times, the last at 9.9 s. The counted one must stop
  // at its 40th, at 8.4 s, although there is time for more.
  const double start = t.now();
  t.run(10);
  std::vector<double> rel;
  for (double x : forever.times) rel.push_back(x - start);
  expectTimes(rel, multiples(0.33, 30));
  rel.clear();
  for (double x : counted.times) rel.push_back(x - start);
  expectTimes(rel, multiples(0.21, 40));
}

TEST(ActionTiming, SpawnEndsWithItsLongestPartAndRepeatCounts) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  auto* n = layer->add(std::make_unique<Node>());
  Recorder rec{t, {}};
  n->runAction(
      Sequence::create({Spawn::create({MoveTo::create(0.4, {40, 0}), RotateBy::create(1.0, 90)}), rec.mark(),
                        Repeat::create(Sequence::create({DelayTime::create(0.2), rec.mark()}), 3)}));
  t.run(3);
  // The spawn lasts as long as its 1.0 s rotation, not its 0.4 s move, and the three repeats
  // follow 0.2 s apart.
  expectTimes(rec.times, {1.0, 1.2, 1.4, 1.6});
  EXPECT_DOUBLE_EQ(n->position().x, 40);
  EXPECT_NEAR(n->rotation(), 90, 1e-9);
}

TEST(ActionTiming, RelativeMotionsOnOneNodeAddUp) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  auto* n = layer->add(std::make_unique<Node>());
  n->setPosition(100, 100);
  auto wiggle =
      RepeatForever::create(Sequence::create({MoveBy::create(0.3, {10, 0}), MoveBy::create(0.3, {-10, 0})}));
  n->runAction(wiggle);
  // The same action runs twice at once, and each run must add its own change to the position.
  // Setting x from a remembered start would give 110 after 0.3 s, not 120.
  n->runAction(wiggle);
  t.run(0.3);
  EXPECT_NEAR(n->position().x, 120, 1e-6);
  t.run(0.3 * 9);  // ten half-periods in all: back at the start
  EXPECT_NEAR(n->position().x, 100, 1e-6);
  t.run(0.3);
  EXPECT_NEAR(n->position().x, 120, 1e-6);
}

TEST(ActionTiming, RotateToTakesTheShortWayAndFadesAndVisibility) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  auto* n = layer->add(std::make_unique<Node>());
  n->setRotation(45);
  n->runAction(Sequence::create({RotateTo::create(1.0, -45), Hide::create()}));
  n->runAction(FadeTo::create(1.0, 55));
  t.run(0.5);
  // Going through 0 is a quarter turn, while the long way round would be near 180 at this point.
  EXPECT_NEAR(n->rotation(), 0, 1e-6);
  EXPECT_NEAR(n->opacity(), 155, 1);
  EXPECT_TRUE(n->isVisible());
  // Runs just past 1 s in all, so that the rotation has ended and Hide has had its turn.
  t.run(0.51);
  EXPECT_NEAR(n->rotation(), -45, 1e-6);
  EXPECT_EQ(n->opacity(), 55);
  EXPECT_FALSE(n->isVisible());
}

TEST(ActionTiming, StoppingActionsFromInsideACallBackIsSafe) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  auto* n = layer->add(std::make_unique<Node>());
  int after = 0;
  // The call-back ends the very sequence that is running it, along with the other one due at 0.5
  // s, so neither increment may happen.
  n->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([n] { n->stopAllActions(); }),
                                 CallFunc::create([&] { ++after; })}));
  n->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++after; })}));
  t.run(1);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST(ActionTiming, RemovingTheNodeFromItsOwnCallBackIsSafe) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  auto* n = layer->add(std::make_unique<Node>());
  n->runAction(Sequence::create(
      {DelayTime::create(0.1), CallFunc::create([n] { n->removeFromParent(); }), MoveBy::create(1, {5, 5})}));
  t.run(1);
  // Checked through the layer, because n may no longer point to a live node once it has been
  // removed.
  EXPECT_TRUE(layer->children().empty());
}

}  // namespace
