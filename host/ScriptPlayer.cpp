/*
 * Plays a script as timed touches, keys and requests. The constructor expands the commands into
 * single steps sorted by time, and deliverDue() walks that list with next_, passing each step to
 * the sink once. The caller supplies the time, so nothing here waits or reads a clock.
 */
#include "host/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "host/ScriptSink.h"

namespace {

// Game time adds up 1/60 s steps, so a step at 3.5 s may fall due at 3.4999999.
constexpr double kDueSlack = 1e-7;

// The point at `fraction` (0..1) of the polyline's length.
eng::Vec2 along(const std::vector<eng::Vec2>& line, double fraction) {
  double total = 0;
  for (std::size_t i = 1; i < line.size(); ++i)
    total += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  // Points that all coincide have no length to divide by. The line must hold at least one point.
  if (total <= 0) return line.front();
  // On (0,0), (100,0), (100,100) a fraction of 0.75 wants 150 of 200; the first segment takes 100,
  // and 50 along the second gives (100,50).
  double want = fraction * total;
  for (std::size_t i = 1; i < line.size(); ++i) {
    double seg = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    if (want <= seg && seg > 0) {
      double f = want / seg;
      return {line[i - 1].x + (line[i].x - line[i - 1].x) * f,
              line[i - 1].y + (line[i].y - line[i - 1].y) * f};
    }
    want -= seg;
  }
  // Reached when rounding leaves `want` slightly more than the last segment.
  return line.back();
}

}  // namespace

ScriptPlayer::ScriptPlayer(const std::vector<ScriptCommand>& commands) : steps_(expand(commands)) {}

std::vector<ScriptStep> ScriptPlayer::expand(const std::vector<ScriptCommand>& commands) {
  using C = ScriptCommand::Kind;
  using S = ScriptStep::Kind;
  std::vector<ScriptStep> out;
  for (const ScriptCommand& c : commands) {
    switch (c.kind) {
      case C::Tap:
        // Both steps have the same time; their order here is what puts the press before the
        // release.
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
        // A drag at 1 s lasting 0.5 s with 5 moves gives moves at 1.1, 1.2 and so on to 1.5. The
        // last move is at the end point, at the same time as the release.
        for (int i = 1; i <= c.moves; ++i) {
          double f = double(i) / c.moves;
          out.push_back({c.at + c.duration * f, S::Move, along(c.points, f), {}});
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
    }
  }
  // A drag's later steps can fall after the next command, so the list needs sorting. The sort must
  // be stable, or a release could come before its press.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
  return out;
}

void ScriptPlayer::deliverDue(double now, ScriptSink& sink) {
  using S = ScriptStep::Kind;
  // Catches up on everything due by `now`, so a long frame delays steps but drops none.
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
    }
  }
}
