/*
 * Feeds short script texts through the parser and checks both how a drag is broken into touches
 * and when steps reach a sink. The drag tests compare the kinds, times and points in the list that
 * expand returns. The delivery test moves a clock frame by frame, passes it to deliverDue and
 * compares the lines a recording sink collected. That sink stamps lines with its own clock, which
 * therefore has to be set before each delivery.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "host/script/ScriptParser.h"
#include "host/script/ScriptPlayer.h"
#include "host/script/ScriptSink.h"

namespace {

struct Recorder : ScriptSink {
  std::vector<std::string> got;
  double now = 0;
  // to_string gives six decimals and the cut keeps four characters, so 0.5 and a sum a hair below
  // it both read "0.50".
  void add(const std::string& s) { got.push_back(std::to_string(now).substr(0, 4) + " " + s); }
  static std::string pt(eng::Vec2 p) {
    return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
  }
  void touchDown(eng::Vec2 p) override { add("down " + pt(p)); }
  void touchMove(eng::Vec2 p) override { add("move " + pt(p)); }
  void touchUp(eng::Vec2 p) override { add("up " + pt(p)); }
  void back() override { add("back"); }
  void shot(const std::string& path) override { add("shot " + path); }
  void tree() override { add("tree"); }
  void quit() override { add("quit"); }
  void store(const std::string& key, std::int32_t value) override {
    add("store " + key + " " + std::to_string(value));
  }
};

ScriptPlayer player(const std::string& text) {
  std::istringstream in(text);
  return ScriptPlayer(parseScript(in, "s.txt"));
}

TEST(ScriptPlayer, DragMovesEvenlyAlongThePolylineAndEndsWithUp) {
  // Two legs of 100 points each; 4 moves over 1 s land at 50, 100, 150 and 200 points along.
  std::istringstream in("at 2 drag 1 4 0 0 100 0 100 100\n");
  auto steps = ScriptPlayer::expand(parseScript(in, "s.txt"));
  // One down, four moves and one up; asserted first because the loop indexes arrays of six
  // entries.
  ASSERT_EQ(steps.size(), 6u);
  using S = ScriptStep::Kind;
  const S kinds[] = {S::Down, S::Move, S::Move, S::Move, S::Move, S::Up};
  const double times[] = {2, 2.25, 2.5, 2.75, 3, 3};
  const eng::Vec2 points[] = {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {100, 100}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].kind, kinds[i]) << i;
    EXPECT_NEAR(steps[i].at, times[i], 1e-12) << i;
    EXPECT_NEAR(steps[i].point.x, points[i].x, 1e-9) << i;
    EXPECT_NEAR(steps[i].point.y, points[i].y, 1e-9) << i;
  }
}

TEST(ScriptPlayer, DeliversStepsWhenDueOnTheFrameClockInScriptOrder) {
  ScriptPlayer p = player(
      "at 0.5 tap 10 20\n"
      "at 0.5 back\n"
      "at 0.1 tree\n"
      "at 1.0 shot a.png\n"
      "at 1.0 store coin 0\n"
      "at 1.0 quit\n");
  Recorder r;
  // 1/60 s frames: the sums drift below 0.5 and 1.0, which must still count as due.
  for (int frame = 0; frame <= 60; ++frame) {
    r.now = 0;
    for (int i = 0; i < frame; ++i) r.now += 1.0 / 60;
    p.deliverDue(r.now, r);
  }
  // The tree step stands third in the script but is due first. Steps with equal times keep their
  // script order, and a tap becomes a down and an up at the same moment.
  EXPECT_EQ(r.got, (std::vector<std::string>{"0.10 tree", "0.50 down 10,20", "0.50 up 10,20", "0.50 back",
                                             "1.00 shot a.png", "1.00 store coin 0", "1.00 quit"}));
  EXPECT_TRUE(p.finished());
}

// With no length to walk, dividing by the total would give NaN; the down, three moves and up must
// all stay at 40,40 and time 1.
TEST(ScriptPlayer, ZeroLengthDragStaysOnItsPoint) {
  std::istringstream in("at 1 drag 0 3 40 40 40 40\n");
  auto steps = ScriptPlayer::expand(parseScript(in, "s.txt"));
  ASSERT_EQ(steps.size(), 5u);
  for (const auto& s : steps) {
    EXPECT_EQ(s.point, (eng::Vec2{40, 40}));
    EXPECT_DOUBLE_EQ(s.at, 1);
  }
}

// The moves of a drag, against the walk along the polyline spelled out segment by segment.
TEST(ScriptPlayer, DragMovesFollowAPolylineWithStillAndBackwardLegs) {
  std::string line = "at 0 drag 2 37";
  std::vector<eng::Vec2> points;
  for (int i = 0; i < 40; ++i) {
    // x swings to and fro while y climbs 10 every third point: 0,0, then 37,0, then 74,0, then
    // back to 10,10.
    eng::Vec2 p{double((i * 37) % 101), double((i / 3) * 10)};  // repeated points make still legs
    points.push_back(p);
    line += " " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y));
  }
  std::istringstream in(line + "\n");
  auto steps = ScriptPlayer::expand(parseScript(in, "s.txt"));
  ASSERT_EQ(steps.size(), 39u);
  double total = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  for (int m = 1; m <= 37; ++m) {
    // Distance from the start to move m; each leg passed takes its length off until the rest falls
    // within one. The 1e-9 slack and the fallback to the last point absorb rounding at the full
    // length.
    double want = total * m / 37;
    eng::Vec2 expected = points.back();
    for (std::size_t i = 1; i < points.size(); ++i) {
      double seg = std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
      if (seg > 0 && want <= seg + 1e-9) {
        expected = points[i - 1] + (points[i] - points[i - 1]) * (want / seg);
        break;
      }
      want -= seg;
    }
    // Index 0 is the down, so move m stands at index m.
    const ScriptStep& s = steps[std::size_t(m)];
    EXPECT_EQ(s.kind, ScriptStep::Kind::Move);
    EXPECT_NEAR(s.point.x, expected.x, 1e-6) << m;
    EXPECT_NEAR(s.point.y, expected.y, 1e-6) << m;
    EXPECT_NEAR(s.at, 2.0 * m / 37, 1e-12);
  }
  EXPECT_EQ(steps.back().point, points.back());
}

}  // namespace
