/*
 * Turns the scene shown into one made-up child action: a list of timed finger and back-key steps,
 * and how long they last. A call to next first settles which level is aimed at and how far along
 * its route the child is, then picks a target from the store pictures, the route or the level's
 * own lead. That target goes to a Maker, built for this one event, which draws a kind of action by
 * weight and writes its steps. The route cursor, the pending step and its tries live on between
 * calls, so next has to be called once per event, in order.
 */
#include "host/monkey/MonkeyInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "defs/LeadsOn.h"
#include "defs/Levels.h"
#include "engine/scene/Scene.h"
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
// How often each kind comes, on the front screens and inside a level or mini-game, where a child
// busy with the tasks presses the back key less.
struct Weight {
  Kind kind;
  int front;
  int level;
};
// A row's chance is its weight over the sum of its column: the front column adds up to 129 and the
// level column to 236, so Aim comes in 45 of 129 events on the front screens and in 120 of 236
// inside a level. Changing one weight shifts the chance of all the others.
constexpr Weight kWeights[] = {
    {Kind::Aim, 45, 120},     {Kind::TapNode, 18, 28},    {Kind::TapAnywhere, 10, 12}, {Kind::Burst, 7, 10},
    {Kind::Drag, 20, 28},     {Kind::Rub, 5, 10},         {Kind::LongPress, 4, 6},     {Kind::Back, 3, 1},
    {Kind::TapAndBack, 2, 1}, {Kind::ShortPause, 11, 16}, {Kind::LongPause, 4, 4},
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

// The tests run in order, so a MenuItemImage keeps its 6 however large it is, and a background of
// 280576 square units or more gets 0.2 even with a picture. A node without a picture still gets
// 0.1, so the total is above 0 as soon as one node is there.
double weightOf(const ScreenNode& n) {
  double area = n.box.size.width * n.box.size.height;
  if (std::string(n.kind) == "MenuItemImage") return kButtonWeight;
  if (area >= kLargeArea) return kLargeWeight;
  if (area <= kSmallArea && !n.image.empty()) return kSmallPictureWeight;
  return n.image.empty() ? 0.1 : 1;
}

// Holds what one event is made from: the nodes are listed once in the constructor, and both the
// weighted picks and the image lookups use that same list. It keeps references to the caller's
// generator and step, so it must not outlive the call that builds it.
class Maker {
 public:
  Maker(MonkeyRandom& r, const eng::Scene* shown, const DemoStep* aim, std::optional<Lead> lead, bool inLevel)
      : r_(r), aim_(aim), lead_(lead), inLevel_(inLevel), nodes_(screenNodes(shown)) {
    for (const ScreenNode& n : nodes_) total_ += weightOf(n);
  }

  MonkeyEvent make() {
    int sum = 0;
    for (const Weight& w : kWeights) sum += inLevel_ ? w.level : w.front;
    // The pick walks down the table, taking off each weight it passes: on a front screen 50 passes
    // Aim (45), leaves 5, and 5 is below 18, so TapNode is chosen.
    int pick = r_.below(sum);
    Kind kind = Kind::ShortPause;
    for (const Weight& w : kWeights) {
      const int weight = inLevel_ ? w.level : w.front;
      if (pick < weight) {
        kind = w.kind;
        break;
      }
      pick -= weight;
    }
    MonkeyEvent e;
    // When the aimed step can't be done, aim returns before adding steps, so the event can still
    // become a plain tap in the switch below. The lead is followed only when no step was handed
    // over; next passes a null step when the lead should win.
    if (kind == Kind::Aim && aim_ && aim(e, *aim_)) return finish(e);
    if (kind == Kind::Aim && lead_ && !aim_) return finish(follow(e, *lead_));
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
        // A burst has 3 to 8 taps, each within 30 of the same point on both axes.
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
        // Up to two stops are put between the ends, so the path has 2 to 4 points.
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
        // Shares time 0 with the tap's two steps, and comes after them in the list, so the tap is
        // delivered first.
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
        // A pause has no steps, so its length alone decides when it ends; it returns here to skip
        // the extra time that finish would add.
        e.length = t;
        return e;
      }
    }
    return finish(e);
  }

 private:
  // Values in braces are evaluated left to right, so x takes the first random number and y the
  // second with every compiler.
  eng::Vec2 anywhere() { return {r_.uniform(0, kWidth), r_.uniform(0, kHeight)}; }

  eng::Vec2 jitter(eng::Vec2 p, double by) {
    return {std::clamp(p.x + r_.uniform(-by, by), 0.0, kWidth),
            std::clamp(p.y + r_.uniform(-by, by), 0.0, kHeight)};
  }

  // A point on a node picked by weight, somewhere inside its middle half.
  eng::Vec2 nodePoint() {
    // Also covers an empty list, whose total is 0, and so keeps back() below from being called on
    // no nodes.
    if (total_ <= 0) return anywhere();
    double pick = r_.uniform(0, total_);
    // The last node stands in when rounding leaves the pick at 0 or a little above after all the
    // weights are taken off.
    const ScreenNode* chosen = &nodes_.back();
    for (const ScreenNode& n : nodes_) {
      pick -= weightOf(n);
      if (pick < 0) {
        chosen = &n;
        break;
      }
    }
    eng::Vec2 c = chosen->box.center();
    // A quarter of the shorter side, used on both axes: a 100 by 60 box gives 15, so the finger
    // lands within 15 of the centre each way.
    double reach = std::min(chosen->box.size.width, chosen->box.size.height) / 4;
    return jitter(c, reach);
  }

  // Down and up carry the same time and so reach the game before the same frame; their order in
  // the list keeps them apart.
  void tap(MonkeyEvent& e, double at, eng::Vec2 p) {
    e.steps.push_back(step(at, ScriptStep::Kind::Down, p));
    e.steps.push_back(step(at, ScriptStep::Kind::Up, p));
  }

  // Moves spread evenly in time and distance along the path, as a script's drag.
  void drag(MonkeyEvent& e, const std::vector<eng::Vec2>& path, double seconds, int moves) {
    // Running distance to each point of the path, starting at 0: legs of 100 and 50 give 0, 100,
    // 150. The path needs at least two points, because the moves below read the entry after the
    // first.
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
      // Finds how far along its leg the move lies. With legs of 100 and 50 and 3 moves, the first
      // is 50 along, half of leg one, and the third is 150 along, the end of leg two. A leg of no
      // length gives 1, its end, instead of dividing by 0.
      double seg = lengths[i] - lengths[i - 1];
      double k = seg > 0 ? (along - lengths[i - 1]) / seg : 1;
      e.steps.push_back(step(f * seconds, ScriptStep::Kind::Move, path[i - 1] + (path[i] - path[i - 1]) * k));
    }
    // Has the same time as the last move, so it has to be added after it.
    e.steps.push_back(step(seconds, ScriptStep::Kind::Up, path.back()));
  }

  MonkeyEvent& finish(MonkeyEvent& e) {
    double last = 0;
    for (const ScriptStep& s : e.steps) last = std::max(last, s.at);
    // Runs at least a frame past the latest step, so the game can answer before the next event is
    // made up, with up to 0.15 s more to vary the rhythm.
    e.length = last + kFrame + r_.uniform(0, 0.15);
    return e;
  }

  // The step's act, done roughly as the demo does it.
  bool aim(MonkeyEvent& e, const DemoStep& a) {
    const ScreenNode* from = a.image.empty() ? nullptr : findImage(nodes_, a.image);
    const ScreenNode* onto = a.onto.empty() ? nullptr : findImage(nodes_, a.onto, a.ontoNth);
    // A picture that is named but not found ends the attempt before a step is written, which
    // leaves the event untouched for make to fill in another way.
    if ((!a.image.empty() && !from) || (!a.onto.empty() && !onto)) return false;
    switch (a.act) {
      case DemoStep::Act::Tap:
        tap(e, 0, jitter(from->box.center(), 6));
        break;
      case DemoStep::Act::Drag:
        drag(e, {from->box.center(), jitter(onto->box.center() + a.offset, 15)}, r_.uniform(0.4, 1.2),
             15 + r_.below(30));
        break;
      case DemoStep::Act::Rub: {
        const eng::Rect& b = onto->box;
        // The area is given in fractions of the target's box: with a box from x 100, 200 wide, and
        // an area from 0.25, 0.5 wide, the middle is 100 + 0.5 * 200 = 200.
        eng::Vec2 middle{b.origin.x + (a.area.origin.x + a.area.size.width / 2) * b.size.width,
                         b.origin.y + (a.area.origin.y + a.area.size.height / 2) * b.size.height};
        std::vector<eng::Vec2> path{from->box.center()};
        for (int i = 0; i < 24; ++i)
          path.push_back(jitter(
              middle, std::min(a.area.size.width * b.size.width, a.area.size.height * b.size.height) / 3));
        drag(e, path, a.seconds, a.strokes);
        break;
      }
      default:
        return false;
    }
    e.what = "aimed " + a.label;
    return true;
  }

  // What the level says leads on, done roughly.
  MonkeyEvent& follow(MonkeyEvent& e, const Lead& l) {
    switch (l.gesture) {
      case Lead::Gesture::Tap:
        tap(e, 0, jitter(l.at, 6));
        e.what = "aimed tap " + point(l.at);
        break;
      case Lead::Gesture::Drag:
        drag(e, {l.at, jitter(l.to, 15)}, r_.uniform(0.4, 1.2), 15 + r_.below(30));
        e.what = "aimed drag to " + point(l.to);
        break;
      case Lead::Gesture::Rub: {
        std::vector<eng::Vec2> path{l.at};
        for (int i = 0; i < 24; ++i) path.push_back(jitter(l.to, 15));
        drag(e, path, r_.uniform(1.0, 2.0), 40 + r_.below(40));
        e.what = "aimed rub over " + point(l.to);
        break;
      }
    }
    return e;
  }

  MonkeyRandom& r_;
  const DemoStep* aim_;
  std::optional<Lead> lead_;
  bool inLevel_;
  std::vector<ScreenNode> nodes_;
  double total_ = 0;
};

// Route steps of other kinds have no gesture here, and aim would turn them down, so the search in
// next passes over them.
bool acts(const DemoStep& s) {
  return s.act == DemoStep::Act::Tap || s.act == DemoStep::Act::Drag || s.act == DemoStep::Act::Rub;
}

// Uses the same lookups as Maker::aim on the same scene, so a step let through here also finds its
// pictures there.
bool showsAll(const DemoStep& s, const std::vector<ScreenNode>& nodes, const std::string& scene) {
  if (!s.onlyOn.empty() && s.onlyOn != scene) return false;
  return (s.image.empty() || findImage(nodes, s.image)) &&
         (s.onto.empty() || findImage(nodes, s.onto, s.ontoNth));
}

// What leads to the store: the paid dress-up items, the purchase popup's buy (the coin store when the
// coins are short) and the coin store's video button.
const std::vector<DemoStep>& storeAims() {
  // Built once and kept for the whole run, which lets next hold pointers to its steps and compare
  // them. It has ten taps: two on the popup and the store, and four items from each of two rows.
  static const std::vector<DemoStep> aims = [] {
    std::vector<DemoStep> a{tap("c_coin_buy.png"), tap("c_btn_store_1.png")};
    for (const char* items : {"sdt_btn_1_", "sdt_btn_2_"})
      for (int n = 3; n <= 6; ++n) a.push_back(tap(items + std::to_string(n) + ".png"));
    return a;
  }();
  return aims;
}

constexpr double kStoreAim = 0.5;
// The level whose dress-up sells items, and how often a child heads there: mostly early, while its
// coins are still short of the prices, does the coin store open.
constexpr int kStoreLevel = [] {
  // Takes the first level that sells, worked out at compile time, and falls back to level 0 if
  // none does.
  for (int i = 0; i < kLevelCount; ++i)
    if (kLevels[static_cast<std::size_t>(i)].sells) return i;
  return 0;
}();
constexpr double kStoreLevelChance = 0.4;
constexpr int kTriesPerStep = 4;

}  // namespace

void MonkeyInput::aimAt(int level) {
  level_ = level;
  const LevelConfig& l = kLevels[static_cast<std::size_t>(level)];
  route_ = homeToSelection();
  for (const DemoStep& s : selectionToLevel(l.card.picture, l.className)) route_.push_back(s);
  for (const DemoStep& s : pushedScreensSteps(l.className)) route_.push_back(s);
  for (const DemoStep& s : levelComplete(true)) route_.push_back(s);
  // These count positions and tries in the old route, so they must be cleared whenever the route
  // is rebuilt.
  cursor_ = 0;
  pending_ = 0;
  tries_ = 0;
}

MonkeyEvent MonkeyInput::next(const eng::Scene* shown, double now) {
  const std::string scene = shown ? shown->name() : std::string();
  if (scene != lastScene_) {
    // Remembered so that a level is chosen on arrival and not again for each event on the same
    // screen. The loop over the levels then corrects the aim when the child stands in another
    // level than the one it had in mind.
    lastScene_ = scene;
    if (scene == "Scene_Home" || scene == "Scene_Selection" || level_ < 0)
      aimAt(random_.chance(kStoreLevelChance) ? kStoreLevel
                                              : random_.below(static_cast<int>(kLevels.size())));
    for (const LevelConfig& l : kLevels)
      if (scene == l.className && l.index() != level_) aimAt(l.index());
  }
  const std::vector<ScreenNode> nodes = screenNodes(shown);
  // The step aimed at last is done once what it waits for holds; it is given up after a few tries
  // over twice its retry time.
  if (pending_) {
    const DemoStep& last = route_[pending_ - 1];
    if (untilHolds(last, nodes, scene) || (tries_ >= kTriesPerStep && now - firstTry_ >= 2 * last.retry)) {
      // Because pending_ is the index plus 1, it is already the index of the following step: with
      // step 4 aimed at, pending_ is 5 and the cursor moves to 5.
      cursor_ = std::max(cursor_, pending_);
      pending_ = 0;
    }
  }
  const DemoStep* aim = nullptr;
  // A popup that asks for coins, and a paid item, draw the finger.
  std::vector<const DemoStep*> store;
  for (const DemoStep& s : storeAims())
    if (showsAll(s, nodes, scene)) store.push_back(&s);
  if (!store.empty() && random_.chance(kStoreAim))
    aim = store[static_cast<std::size_t>(random_.below(static_cast<int>(store.size())))];
  // The first step from the cursor on that can be done and is not done yet, else one from the start.
  auto awaited = [&](const DemoStep& s) {
    // For these four the screen itself tells whether the step is done, so one whose result already
    // shows is skipped. Steps that wait for something else are tried whenever their pictures are
    // there.
    bool onScreen = s.until == DemoStep::Until::Shown || s.until == DemoStep::Until::Gone ||
                    s.until == DemoStep::Until::Near || s.until == DemoStep::Until::Solid;
    return !onScreen || !untilHolds(s, nodes, scene);
  };
  // The second pass starts from the beginning, for a child who has gone back to an earlier screen;
  // the cursor then returns to the step found. A store aim skips both passes and leaves the
  // pending step as it was.
  for (std::size_t pass = 0; !aim && pass < 2; ++pass)
    for (std::size_t i = pass == 0 ? cursor_ : 0; i < route_.size() && !aim; ++i)
      if (acts(route_[i]) && showsAll(route_[i], nodes, scene) && awaited(route_[i])) {
        aim = &route_[i];
        if (i + 1 != pending_) {
          tries_ = 0;
          firstTry_ = now;
        }
        // Counts the events in which the step was picked, even if Maker then draws another kind of
        // action or the level's lead takes its place.
        ++tries_;
        pending_ = i + 1;
        if (pass == 1) cursor_ = i;
      }
  bool inLevel = scene == "Scene_ToothPaste" || scene == "Scene_Collect_Coin";
  for (const LevelConfig& l : kLevels) inLevel = inLevel || scene == l.className;
  // In a level, what it says leads on comes before the route (a store aim drawn first still wins).
  std::optional<Lead> lead;
  // Asks only the scene's first child. If that one is no LeadsOn, the lead stays empty and the
  // route's step is used.
  if (inLevel && shown && !shown->children().empty())
    if (const auto* leads = dynamic_cast<const LeadsOn*>(shown->children().front().get()))
      lead = leads->nextLead();
  // Compares addresses, which works because aim was taken from this same list when the store won.
  const bool storeAim =
      aim && std::any_of(store.begin(), store.end(), [&](const DemoStep* s) { return s == aim; });
  return Maker(random_, shown, lead && !storeAim ? nullptr : aim, lead, inLevel).make();
}
