/*
 * Breaks script commands into single timed steps and hands them to a ScriptSink as the clock
 * reaches them. The constructor expands and sorts the whole script once; after that deliverDue
 * only moves an index forward, so a step is not delivered again when the same time is asked for
 * twice. Drags make the most steps, and PolylineWalk places their moves along the line in one
 * pass.
 */
#include "host/script/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "host/script/ScriptSink.h"

namespace {

// Game time adds up 1/60 s steps, so a step at 3.5 s may fall due at 3.4999999.
constexpr double kDueSlack = 1e-7;

// Points along a polyline at growing fractions (0..1) of its length, in one walk along it: a drag's
// moves cost their number plus the number of points, not their product.
class PolylineWalk {
 public:
  // reach_ adds up the lengths of the segments: the points (0,0), (3,4), (3,10) give 0, 5, 11. The
  // line is kept by reference and must outlive the walk.
  explicit PolylineWalk(const std::vector<eng::Vec2>& line) : line_(line), reach_(line.size(), 0) {
    for (std::size_t i = 1; i < line.size(); ++i)
      reach_[i] = reach_[i - 1] + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  }

  // `fraction` must not be smaller than the one before.
  eng::Vec2 at(double fraction) {
    double total = reach_.back();
    if (total <= 0) return line_.front();
    double want = fraction * total;
    // Finds the segment that holds `want`, passing over those of length zero, which would divide
    // by zero below. With lengths 0, 5, 11 and a fraction of 8/11, want is 8: segment 2 is taken,
    // f is (8 - 5) / 6 = 0.5 and the point is (3,7).
    while (segment_ < line_.size() && (reach_[segment_] < want || reach_[segment_] <= reach_[segment_ - 1]))
      ++segment_;
    if (segment_ >= line_.size()) return line_.back();
    const eng::Vec2& a = line_[segment_ - 1];
    const eng::Vec2& b = line_[segment_];
    double f = (want - reach_[segment_ - 1]) / (reach_[segment_] - reach_[segment_ - 1]);
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
  }

 private:
  const std::vector<eng::Vec2>& line_;
  std::vector<double> reach_;  // the length from the first point to each point
  std::size_t segment_ = 1;
};

}  // namespace

ScriptPlayer::ScriptPlayer(const std::vector<ScriptCommand>& commands) : steps_(expand(commands)) {}

std::vector<ScriptStep> ScriptPlayer::expand(const std::vector<ScriptCommand>& commands) {
  using C = ScriptCommand::Kind;
  using S = ScriptStep::Kind;
  std::vector<ScriptStep> out;
  for (const ScriptCommand& c : commands) {
    switch (c.kind) {
      case C::Tap:
        out.push_back({c.at, S::Down, c.points.at(0), {}});
        out.push_back({c.at, S::Up, c.points.at(0), {}});
        break;
      case C::Down:
        out.push_back({c.at, S::Down, c.points.at(0), {}});
        break;
      case C::Move:
        out.push_back({c.at, S::Move, c.points.at(0), {}});
        break;
      case C::Up:
        out.push_back({c.at, S::Up, c.points.at(0), {}});
        break;
      case C::Drag: {
        out.push_back({c.at, S::Down, c.points.at(0), {}});
        PolylineWalk walk(c.points);
        // Counting from 1 puts the last move on the last point at the drag's end time. A drag at 2
        // lasting 1 second with 4 moves has them at 2.25, 2.5, 2.75 and 3, and the up follows at
        // 3.
        for (int i = 1; i <= c.moves; ++i) {
          double f = double(i) / c.moves;
          out.push_back({c.at + c.duration * f, S::Move, walk.at(f), {}});
        }
        out.push_back({c.at + c.duration, S::Up, c.points.back(), {}});
        break;
      }
      case C::Back:
        out.push_back({c.at, S::Back, {}, {}});
        break;
      case C::Shot:
        out.push_back({c.at, S::Shot, {}, c.path});
        break;
      case C::Tree:
        out.push_back({c.at, S::Tree, {}, {}});
        break;
      case C::Quit:
        out.push_back({c.at, S::Quit, {}, {}});
        break;
      case C::Store:
        out.push_back({c.at, S::Store, {}, c.path, c.value});
        break;
    }
  }
  // Must be stable: a tap's down and up share one time, as do a drag's last move and its up, and
  // could otherwise change places.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
  return out;
}

void ScriptPlayer::deliverDue(double now, ScriptSink& sink) {
  using S = ScriptStep::Kind;
  while (next_ < steps_.size() && steps_[next_].at <= now + kDueSlack) {
    const ScriptStep& s = steps_[next_++];
    switch (s.kind) {
      case S::Down:
        sink.touchDown(s.point);
        break;
      case S::Move:
        sink.touchMove(s.point);
        break;
      case S::Up:
        sink.touchUp(s.point);
        break;
      case S::Back:
        sink.back();
        break;
      case S::Shot:
        sink.shot(s.path);
        break;
      case S::Tree:
        sink.tree();
        break;
      case S::Quit:
        sink.quit();
        break;
      case S::Store:
        sink.store(s.path, s.value);
        break;
    }
  }
}
