#include "host/monkey/MonkeyInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/defs/Levels.h"
#include "host/demo/DemoPlans.h"
#include "host/demo/ScreenNodes.h"

namespace {

constexpr double kWidth = 640;
constexpr double kHeight = 1096;
constexpr double kFrame = 1.0 / 60;

enum class Kind {
  Aim,
  TapNode,
  TapAnywhere,
  Burst,
  Drag,
  Rub,
  LongPress,
  Back,
  TapAndBack,
  ShortPause,
  LongPause
};
struct Weight {
  Kind kind;
  int weight;
};
constexpr Weight kWeights[] = {
    {Kind::Aim, 45},       {Kind::TapNode, 18},    {Kind::TapAnywhere, 10}, {Kind::Burst, 7},
    {Kind::Drag, 20},      {Kind::Rub, 5},         {Kind::LongPress, 4},    {Kind::Back, 2},
    {Kind::TapAndBack, 1}, {Kind::ShortPause, 11}, {Kind::LongPause, 4},
};

// How much more often a child's finger goes to a node than to a plain picture.
constexpr double kButtonWeight = 6;
constexpr double kSmallPictureWeight = 2;
constexpr double kSmallArea = 160 * 160;
constexpr double kLargeArea = 0.4 * kWidth * kHeight;
constexpr double kLargeWeight = 0.2;

std::string point(eng::Vec2 p) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f %.0f", p.x, p.y);
  return buf;
}

ScriptStep step(double at, ScriptStep::Kind kind, eng::Vec2 p = {}) {
  ScriptStep s;
  s.at = at;
  s.kind = kind;
  s.point = p;
  return s;
}

double weightOf(const ScreenNode& n) {
  double area = n.box.size.width * n.box.size.height;
  if (std::string(n.kind) == "MenuItemImage") return kButtonWeight;
  if (area >= kLargeArea) return kLargeWeight;
  if (area <= kSmallArea && !n.image.empty()) return kSmallPictureWeight;
  return n.image.empty() ? 0.1 : 1;
}

class Maker {
 public:
  Maker(MonkeyRandom& r, const std::vector<DemoStep>& aims, const eng::Scene* shown)
      : r_(r), aims_(aims), nodes_(screenNodes(shown)) {
    for (const ScreenNode& n : nodes_) total_ += weightOf(n);
  }

  MonkeyEvent make() {
    int sum = 0;
    for (const Weight& w : kWeights) sum += w.weight;
    int pick = r_.below(sum);
    Kind kind = Kind::ShortPause;
    for (const Weight& w : kWeights) {
      if (pick < w.weight) {
        kind = w.kind;
        break;
      }
      pick -= w.weight;
    }
    MonkeyEvent e;
    if (kind == Kind::Aim && aim(e)) return finish(e);
    switch (kind) {
      case Kind::Aim:
      case Kind::TapNode:
      case Kind::TapAnywhere: {
        eng::Vec2 p = kind == Kind::TapNode ? nodePoint() : anywhere();
        e.what = "tap " + point(p);
        tap(e, 0, p);
        break;
      }
      case Kind::Burst: {
        int n = 3 + r_.below(6);
        eng::Vec2 p = nodePoint();
        double t = 0;
        for (int i = 0; i < n; ++i) {
          tap(e, t, jitter(p, 30));
          // Some taps of a burst land in the same frame.
          t += r_.chance(0.3) ? 0 : r_.uniform(0.02, 0.12);
        }
        e.what = "burst of " + std::to_string(n) + " taps at " + point(p);
        break;
      }
      case Kind::Drag: {
        eng::Vec2 from = r_.chance(0.8) ? nodePoint() : anywhere();
        eng::Vec2 to = r_.chance(0.7) ? nodePoint() : anywhere();
        std::vector<eng::Vec2> path{from};
        for (int i = r_.below(3); i > 0; --i) path.push_back(anywhere());
        path.push_back(to);
        int moves = 4 + r_.below(60);
        drag(e, path, r_.uniform(0.15, 2.5), moves);
        e.what = "drag " + point(from) + " to " + point(to) + " in " + std::to_string(moves) + " moves";
        break;
      }
      case Kind::Rub: {
        eng::Vec2 c = nodePoint();
        std::vector<eng::Vec2> path{c};
        for (int i = 4 + r_.below(12); i > 0; --i) path.push_back(jitter(c, 90));
        int moves = 60 + r_.below(200);
        drag(e, path, r_.uniform(1.0, 4.0), moves);
        e.what = "rub at " + point(c) + " in " + std::to_string(moves) + " moves";
        break;
      }
      case Kind::LongPress: {
        eng::Vec2 p = nodePoint();
        double hold = r_.uniform(0.8, 3.0);
        e.steps.push_back(step(0, ScriptStep::Kind::Down, p));
        e.steps.push_back(step(hold / 2, ScriptStep::Kind::Move, jitter(p, 3)));
        e.steps.push_back(step(hold, ScriptStep::Kind::Up, p));
        e.what = "long press at " + point(p);
        break;
      }
      case Kind::Back:
        e.steps.push_back(step(0, ScriptStep::Kind::Back));
        e.what = "back";
        break;
      case Kind::TapAndBack: {
        eng::Vec2 p = nodePoint();
        tap(e, 0, p);
        e.steps.push_back(step(0, ScriptStep::Kind::Back));
        e.what = "tap " + point(p) + " and back in one frame";
        break;
      }
      case Kind::ShortPause:
      case Kind::LongPause: {
        double t = kind == Kind::ShortPause ? r_.uniform(0.05, 0.6) : r_.uniform(2.0, 8.0);
        char buf[32];
        std::snprintf(buf, sizeof buf, "pause %.2f s", t);
        e.what = buf;
        e.length = t;
        return e;
      }
    }
    return finish(e);
  }

 private:
  eng::Vec2 anywhere() { return {r_.uniform(0, kWidth), r_.uniform(0, kHeight)}; }

  eng::Vec2 jitter(eng::Vec2 p, double by) {
    return {std::clamp(p.x + r_.uniform(-by, by), 0.0, kWidth),
            std::clamp(p.y + r_.uniform(-by, by), 0.0, kHeight)};
  }

  // A point on a node picked by weight, somewhere inside its middle half.
  eng::Vec2 nodePoint() {
    if (total_ <= 0) return anywhere();
    double pick = r_.uniform(0, total_);
    const ScreenNode* chosen = &nodes_.back();
    for (const ScreenNode& n : nodes_) {
      pick -= weightOf(n);
      if (pick < 0) {
        chosen = &n;
        break;
      }
    }
    eng::Vec2 c = chosen->box.center();
    double reach = std::min(chosen->box.size.width, chosen->box.size.height) / 4;
    return jitter(c, reach);
  }

  void tap(MonkeyEvent& e, double at, eng::Vec2 p) {
    e.steps.push_back(step(at, ScriptStep::Kind::Down, p));
    e.steps.push_back(step(at, ScriptStep::Kind::Up, p));
  }

  // Moves spread evenly in time and distance along the path, as a script's drag.
  void drag(MonkeyEvent& e, const std::vector<eng::Vec2>& path, double seconds, int moves) {
    std::vector<double> lengths{0};
    for (std::size_t i = 1; i < path.size(); ++i) {
      eng::Vec2 d = path[i] - path[i - 1];
      lengths.push_back(lengths.back() + std::hypot(d.x, d.y));
    }
    e.steps.push_back(step(0, ScriptStep::Kind::Down, path.front()));
    for (int m = 1; m <= moves; ++m) {
      double f = double(m) / moves, along = f * lengths.back();
      std::size_t i = 1;
      while (i + 1 < path.size() && lengths[i] < along) ++i;
      double seg = lengths[i] - lengths[i - 1];
      double k = seg > 0 ? (along - lengths[i - 1]) / seg : 1;
      e.steps.push_back(step(f * seconds, ScriptStep::Kind::Move, path[i - 1] + (path[i] - path[i - 1]) * k));
    }
    e.steps.push_back(step(seconds, ScriptStep::Kind::Up, path.back()));
  }

  MonkeyEvent& finish(MonkeyEvent& e) {
    double last = 0;
    for (const ScriptStep& s : e.steps) last = std::max(last, s.at);
    e.length = last + kFrame + r_.uniform(0, 0.15);
    return e;
  }

  // One of the aims whose pictures are on screen, done roughly as the demo does it.
  bool aim(MonkeyEvent& e) {
    std::vector<const DemoStep*> open;
    for (const DemoStep& a : aims_)
      if ((a.image.empty() || findImage(nodes_, a.image)) && (a.onto.empty() || findImage(nodes_, a.onto)))
        open.push_back(&a);
    if (open.empty()) return false;
    const DemoStep& a = *open[static_cast<std::size_t>(r_.below(static_cast<int>(open.size())))];
    const ScreenNode* from = a.image.empty() ? nullptr : findImage(nodes_, a.image);
    const ScreenNode* onto = a.onto.empty() ? nullptr : findImage(nodes_, a.onto);
    switch (a.act) {
      case DemoStep::Act::Tap:
        tap(e, 0, jitter(from->box.center(), 6));
        break;
      case DemoStep::Act::Drag:
        drag(e, {from->box.center(), jitter(onto->box.center() + a.offset, 15)}, r_.uniform(0.4, 1.2),
             15 + r_.below(30));
        break;
      case DemoStep::Act::Rub: {
        std::vector<eng::Vec2> path{from->box.center()};
        for (int i = 0; i < 12; ++i) path.push_back(jitter(onto->box.center(), onto->box.size.width / 3));
        drag(e, path, a.seconds, a.strokes);
        break;
      }
      default:
        return false;
    }
    e.what = "aimed " + a.label;
    return true;
  }

  MonkeyRandom& r_;
  const std::vector<DemoStep>& aims_;
  std::vector<ScreenNode> nodes_;
  double total_ = 0;
};

}  // namespace

MonkeyEvent MonkeyInput::next(const eng::Scene* shown) { return Maker(random_, aims_, shown).make(); }

std::vector<DemoStep> MonkeyInput::defaultAims() {
  std::vector<DemoStep> all = homeToSelection();
  auto take = [&all](const std::vector<DemoStep>& steps) {
    for (const DemoStep& s : steps)
      if (s.act == DemoStep::Act::Tap || s.act == DemoStep::Act::Drag || s.act == DemoStep::Act::Rub)
        all.push_back(s);
  };
  for (const LevelConfig& level : kLevels)
    take(selectionToLevel("ss_btn_" + std::to_string(level.index + 1) + ".png", level.className));
  for (const DemoPlan& plan : demoPlans()) take(plan.steps);
  take(levelComplete(true));
  // The coin popup's buy, the store popup's video button.
  take({tap("c_coin_buy.png"), tap("c_btn_store_1.png")});
  return all;
}
