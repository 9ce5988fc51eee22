/*
 * Plays the game through made-up finger input, following a list of stages built once from the demo
 * plans and the level table. On a frame, beforeFrame() takes the session's clock, delivers the
 * finger steps that are due and, once that queue is empty, works on the stage at next_. Plain
 * steps go through runStage(), which checks readiness, acts and waits for arrival; a level is
 * played by playLevel(), which asks the running scene what leads on and turns the answer into a
 * gesture. Both queue timed input and share stepStart_, where a negative value means that the
 * current stage has not begun.
 */
#include "host/demo/DemoPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "defs/Levels.h"
#include "defs/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "host/demo/DemoPlans.h"
#include "host/demo/ScreenNodes.h"
#include "host/session/DeliverInput.h"
#include "host/session/GameSession.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kDue = 1e-9;
constexpr double kSettle = 0.3;  // after an act with nothing to wait for
constexpr int kDragMoves = 30;
constexpr double kCatchTapY = 600;  // where a finger taps a lane of the coin game
constexpr double kLaneSlack = 30;
constexpr double kStill = 0.25;  // how long a thing keeps its place before it counts as landed
// Playing a level by what leads on: a gesture's length, the pause after it, and when to give up.
constexpr double kLeadDrag = 0.5;
constexpr int kRubMoves = 60;
constexpr double kRubTime = 1.0;
const eng::Vec2 kRubReach{18, 12};
constexpr double kSettleAfterLead = 0.5;
constexpr double kNothingLeads = 60;
constexpr int kSameLeadTries = 40;
constexpr double kLevelTimeout = 900;

// The same lead, give or take a bob (the done button sways by 10 points).
constexpr double kLeadSlack = 24;

// Both axes must differ by less than the slack: a lead at x = 300 is still the same at x = 323,
// but not at x = 324.
bool sameLead(const Lead& a, const Lead& b) {
  auto near = [](eng::Vec2 p, eng::Vec2 q) {
    return std::abs(p.x - q.x) < kLeadSlack && std::abs(p.y - q.y) < kLeadSlack;
  };
  return a.gesture == b.gesture && near(a.at, b.at) && near(a.to, b.to);
}

std::string where(eng::Vec2 p) {
  return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
}

std::string describe(const Lead& l) {
  switch (l.gesture) {
    case Lead::Gesture::Tap:
      return "tap at " + where(l.at);
    case Lead::Gesture::Drag:
      return "drag from " + where(l.at) + " to " + where(l.to);
    case Lead::Gesture::Rub:
      return "rub from " + where(l.at) + " over " + where(l.to);
  }
  return "";
}
const char* const kGoodnight = "Scene_Goodnight";

std::string runningName(GameSession& session) {
  eng::Scene* s = session.engine().director().runningScene();
  return s ? s->name() : std::string("no scene");
}

std::vector<ScreenNode> shown(GameSession& session) {
  return screenNodes(session.engine().director().runningScene());
}

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

}  // namespace

// Numbers count from 1 on the way from Home and again for each level, and appear in failure
// messages. The LevelStart and LevelDone markers only do the coin bookkeeping and get 0.
DemoPilot::DemoPilot() {
  auto add = [this](Stage::Kind kind, const std::string& level, const DemoStep& step, int number) {
    stages_.push_back({kind, level, step, number});
  };
  int n = 0;
  for (const DemoStep& s : homeToSelection()) add(Stage::Kind::Step, "", s, ++n);
  for (const LevelConfig& level : kLevels) {
    n = 0;
    for (const DemoStep& s : selectionToLevel(level.card.picture, level.className))
      add(Stage::Kind::Step, level.className, s, ++n);
    add(Stage::Kind::LevelStart, level.className, {}, 0);
    // This step is a placeholder with a label for the stage; playLevel() never reads it.
    add(Stage::Kind::PlayLevel, level.className, waitFor("what leads on"), ++n);
    // Compares addresses, so the loop has to go over kLevels by reference; a copy would never
    // match.
    const bool last = &level == &kLevels.back();
    auto done = levelComplete(!last);
    add(Stage::Kind::Step, level.className, done.front(), ++n);
    // Coins that arrive up to the first completion step count for the level; those from the steps
    // after this marker go to the bonus in summary().
    add(Stage::Kind::LevelDone, level.className, {}, 0);
    for (std::size_t k = 1; k < done.size(); ++k) add(Stage::Kind::Step, level.className, done[k], ++n);
  }
}

// Appends without sorting. beforeFrame() looks only at the front and playLevel() takes the back as
// the moment the finger is free, so callers must queue in order of time.
void DemoPilot::queue(double at, ScriptStep::Kind kind, eng::Vec2 p) {
  ScriptStep s;
  s.at = at;
  s.kind = kind;
  s.point = p;
  finger_.push_back(s);
}

void DemoPilot::beforeFrame(GameSession& session) {
  if (finished_) return;
  clock_ = session.clock();
  // The balance is read from the store once and then followed through the log's store events. The
  // listener keeps a pointer to this pilot, so the pilot must stay at its address for as long as
  // the log can report.
  if (!listening_) {
    listening_ = true;
    coin_ = startCoin_ = session.engine().storeBackend().getInteger(kKeyCoin, 0);
    session.engine().log().addListener([this](const eng::Event& e) {
      if (e.ev == "store" && e.str("key") == kKeyCoin) coin_ = static_cast<std::int32_t>(e.num("value"));
    });
  }
  // A tap queues its Down and Up for the same moment, so both go out in this loop within one
  // frame. The small tolerance keeps rounding from delaying a step by a frame.
  while (!finger_.empty() && finger_.front().at <= clock_ + kDue) {
    const ScriptStep s = finger_.front();
    finger_.pop_front();
    deliverFinger(s, session);
  }
  // The day's play time is up: the demo stops where a child would.
  if (runningName(session) == kGoodnight) {
    stoppedForTheNight_ = finished_ = true;
    return;
  }
  // A step goes on only when the finger has let go.
  if (!finger_.empty()) return;
  // Several stages can pass in one frame, such as a marker followed by a step that is skipped. The
  // loop stops when a stage stays where it is or has queued finger input.
  while (next_ < stages_.size() && !finished_) {
    Stage& stage = stages_[next_];
    if (stage.kind == Stage::Kind::LevelStart) {
      levelStartCoin_ = coin_;
      ++next_;
      continue;
    }
    if (stage.kind == Stage::Kind::LevelDone) {
      completed_.push_back({stage.level, coin_ - levelStartCoin_});
      ++next_;
      continue;
    }
    const std::size_t before = next_;
    runStage(session, stage);
    if (next_ == before || !finger_.empty()) return;
  }
  if (next_ >= stages_.size()) finished_ = true;
}

void DemoPilot::runStage(GameSession& session, Stage& stage) {
  if (stage.kind == Stage::Kind::PlayLevel) {
    playLevel(session, stage);
    return;
  }
  const DemoStep& step = stage.step;
  // The scene is checked only before the step begins; once begun, a step is no longer skipped when
  // the scene changes.
  if (!step.onlyOn.empty() && stepStart_ < 0 && runningName(session) != step.onlyOn) {
    ++next_;
    return;
  }
  if (stepStart_ < 0) {
    stepStart_ = clock_;
    acted_ = false;
    lastAct_ = -1;
    stillSince_ = -1;
  }
  const double spent = clock_ - stepStart_;
  std::string why;
  // Arrival is tested before the timeout, so a step that succeeds in its last frame still counts.
  // A step with an act is not tested until it has acted, or a condition that already held would
  // skip the act.
  if (acted_ || step.act == DemoStep::Act::None) {
    if (arrived(session, step, why)) {
      stepStart_ = -1;
      ++next_;
      return;
    }
  }
  if (spent > step.timeout) {
    fail(session, stage, why.empty() ? "it never came" : why);
    return;
  }
  if (step.act == DemoStep::Act::None) return;
  if (acted_ && clock_ - lastAct_ < step.retry) return;
  std::string missing;
  if (!ready(session, step, missing)) {
    // Gives up one frame before the timeout, because only here is it known what was missing; the
    // check above would just say that it never came.
    if (spent > step.timeout - kFrame) fail(session, stage, missing);
    return;
  }
  act(session, step);
  // Set even when act() found nothing to tap, as Catch may, so that arrival is tested and the
  // retry interval starts.
  acted_ = true;
  lastAct_ = clock_;
}

void DemoPilot::playLevel(GameSession& session, const Stage& stage) {
  if (stepStart_ < 0) {
    stepStart_ = ledLast_ = clock_;
    seen_.reset();
    actedOn_.reset();
    repeats_ = 0;
    fingerFree_ = clock_;
  }
  if (clock_ - stepStart_ > kLevelTimeout) {
    fail(session, stage, "it took longer than " + seconds(kLevelTimeout));
    return;
  }
  const std::string scene = runningName(session);
  if (session.engine().director().inTransition()) return;
  if (scene != stage.level) {
    // A screen the level pushed (a mini-game): its steps go first, then the level again.
    const std::vector<DemoStep> steps = pushedScreenSteps(scene, stage.level);
    if (steps.empty()) return;
    const std::string level = stage.level;
    std::vector<Stage> inserted;
    for (const DemoStep& s : steps) inserted.push_back({Stage::Kind::Step, level, s, stage.number});
    // The new steps go in front of the level's own stage, which is met again after them. Inserting
    // can move the vector's storage, so the caller's stage reference must not be used from here
    // on.
    stages_.insert(stages_.begin() + static_cast<std::ptrdiff_t>(next_), inserted.begin(), inserted.end());
    // The mini-game's steps time themselves; the level's time starts again when it is back.
    stepStart_ = -1;
    return;
  }
  eng::Scene* running = session.engine().director().runningScene();
  // The scene's first child is the one asked, so a level has to keep its LeadsOn node in that
  // place.
  const auto* leads = running && !running->children().empty()
                          ? dynamic_cast<const LeadsOn*>(running->children().front().get())
                          : nullptr;
  if (!leads) {
    fail(session, stage, "it does not say what leads on");
    return;
  }
  if (leads->finishedHere()) {
    stepStart_ = -1;
    ++next_;
    return;
  }
  // After a tap at second 10 the next lead is looked at from 10.5 and, if it holds still, followed
  // at about 10.75.
  if (clock_ < fingerFree_ + kSettleAfterLead) return;
  const std::optional<Lead> lead = leads->nextLead();
  if (!lead) {
    seen_.reset();
    if (clock_ - ledLast_ > kNothingLeads)
      fail(session, stage, "nothing led on for " + seconds(clock_ - ledLast_));
    return;
  }
  ledLast_ = clock_;
  // A lead is followed once it has held still: things sliding in come to rest first.
  if (!seen_ || !sameLead(*seen_, *lead)) {
    seen_ = lead;
    seenSince_ = clock_;
    return;
  }
  if (clock_ - seenSince_ < kStill) return;
  // The first try counts as 0, so the limit is met at the 41st attempt, after 40 gestures have
  // been made without the lead changing.
  repeats_ = actedOn_ && sameLead(*actedOn_, *lead) ? repeats_ + 1 : 0;
  if (repeats_ >= kSameLeadTries) {
    fail(session, stage, describe(*lead) + " led nowhere after " + std::to_string(repeats_) + " tries");
    return;
  }
  actedOn_ = lead;
  seen_.reset();
  perform(*lead);
  fingerFree_ = finger_.empty() ? clock_ : finger_.back().at;
}

void DemoPilot::perform(const Lead& lead) {
  using K = ScriptStep::Kind;
  const double t = clock_;
  queue(t, K::Down, lead.at);
  if (lead.gesture == Lead::Gesture::Tap) {
    queue(t, K::Up, lead.at);
    return;
  }
  for (int m = 1; m <= kDragMoves; ++m) {
    const double f = double(m) / kDragMoves;
    queue(t + f * kLeadDrag, K::Move, lead.at + (lead.to - lead.at) * f);
  }
  double end = t + kLeadDrag;
  if (lead.gesture == Lead::Gesture::Rub) {
    // To and fro over where it goes, working down and up a little.
    for (int m = 1; m <= kRubMoves; ++m) {
      // The x offset flips between -18 and 18 with each move, while the y offset climbs through
      // -12, -6, 0, 6 and 12 and then starts again at -12.
      const eng::Vec2 p =
          lead.to + eng::Vec2{(m % 2) ? -kRubReach.x : kRubReach.x, kRubReach.y * ((m / 2) % 5 - 2) / 2.0};
      queue(end + kRubTime * m / kRubMoves, K::Move, p);
    }
    end += kRubTime;
  }
  // Lifting a frame after the last move gives the game, at 60 frames a second, one frame with the
  // finger at its goal before the release.
  queue(end + kFrame, K::Up, lead.to);
}

bool DemoPilot::ready(GameSession& session, const DemoStep& step, std::string& missing) {
  if (step.act == DemoStep::Act::Back || step.act == DemoStep::Act::Catch) return true;
  auto nodes = shown(session);
  if (!step.stillFirst.empty()) {
    const ScreenNode* n = findImage(nodes, step.stillFirst);
    if (!n) {
      missing = "no node showing " + step.stillFirst + " to land, on " + runningName(session);
      stillSince_ = -1;
      return false;
    }
    // The box must be exactly equal, so any movement, however small, restarts the wait.
    if (stillSince_ < 0 || !(n->box == stillBox_)) {
      stillBox_ = n->box;
      stillSince_ = clock_;
    }
    if (clock_ - stillSince_ < kStill) {
      missing = step.stillFirst + " never landed on " + runningName(session);
      return false;
    }
  }
  if (!step.image.empty() && !findImage(nodes, step.image)) {
    missing = "no node showing " + step.image + " on " + runningName(session);
    return false;
  }
  if (!step.onto.empty() && !findImage(nodes, step.onto, step.ontoNth)) {
    missing = "no node showing " + step.onto + " to put it on, on " + runningName(session);
    return false;
  }
  return true;
}

bool DemoPilot::arrived(GameSession& session, const DemoStep& step, std::string& why) const {
  // Counted from the start of the act, not its end: after a drag longer than this, the step is
  // over as soon as the finger is up.
  if (step.until == DemoStep::Until::Nothing) return clock_ - lastAct_ >= kSettle;
  // A scene is there once its transition is over.
  if (step.until == DemoStep::Until::Scene && session.engine().director().inTransition()) {
    why = "waiting for " + step.what + " to fade in";
    return false;
  }
  return untilHolds(step, shown(session), runningName(session), &why);
}

// Tap, Drag and Rub use what findImage() returns without a test, relying on ready() having found
// it in the same frame. As ready() skips empty names, such steps must name their image, and Drag
// and Rub their onto as well.
void DemoPilot::act(GameSession& session, const DemoStep& step) {
  using K = ScriptStep::Kind;
  auto nodes = shown(session);
  const double t = clock_;
  switch (step.act) {
    case DemoStep::Act::None:
      break;
    case DemoStep::Act::Back:
      queue(t, K::Back);
      break;
    case DemoStep::Act::Tap: {
      eng::Vec2 p = findImage(nodes, step.image)->box.center();
      queue(t, K::Down, p);
      queue(t, K::Up, p);
      break;
    }
    case DemoStep::Act::Drag: {
      eng::Vec2 from = findImage(nodes, step.image)->box.center();
      eng::Vec2 to = findImage(nodes, step.onto, step.ontoNth)->box.center() + step.offset;
      queue(t, K::Down, from);
      for (int m = 1; m <= kDragMoves; ++m) {
        double f = double(m) / kDragMoves;
        queue(t + f * step.seconds, K::Move, from + (to - from) * f);
      }
      queue(t + step.seconds + kFrame, K::Up, to);
      break;
    }
    case DemoStep::Act::Rub: {
      eng::Vec2 from = findImage(nodes, step.image)->box.center();
      const eng::Rect whole = findImage(nodes, step.onto, step.ontoNth)->box;
      // The step's area is given in fractions of the node's box: with a box at x = 100 that is 200
      // wide, an origin of 0.25 and a width of 0.5 give x = 150 and a width of 100.
      const eng::Rect area(whole.origin.x + step.area.origin.x * whole.size.width,
                           whole.origin.y + step.area.origin.y * whole.size.height,
                           step.area.size.width * whole.size.width,
                           step.area.size.height * whole.size.height);
      queue(t, K::Down, from);
      // Side to side across the middle of the area, working down it and up again.
      const int rows = 6;
      for (int m = 1; m <= step.strokes; ++m) {
        double fx = (m % 2) ? 0.25 : 0.75;
        int row = (m / 2) % (2 * rows);
        // Rows 0 to 5 go from 0.25 to 0.75 of the height and rows 6 to 11 come back: stroke 5 is
        // row 2, at 0.45, and stroke 14 is row 7, which mirrors to 4, at 0.65.
        double fy = 0.25 + 0.5 * (row < rows ? row : 2 * rows - 1 - row) / (rows - 1);
        eng::Vec2 p{area.origin.x + fx * area.size.width, area.origin.y + fy * area.size.height};
        queue(t + step.seconds * m / step.strokes, K::Move, p);
      }
      queue(t + step.seconds + kFrame, K::Up, area.center());
      break;
    }
    case DemoStep::Act::Catch: {
      const ScreenNode* catcher = findImage(nodes, step.onto);
      // Unlike the other acts, Catch gets past ready() unchecked, so the catcher may not be on
      // screen.
      if (!catcher) break;
      const eng::Vec2 c = catcher->box.center();
      const ScreenNode* lowest = nullptr;
      for (const ScreenNode& n : nodes) {
        // Things whose centre is not above the catcher's top edge are passed over, as they are too
        // low to aim for. Of the rest the lowest one decides the lane.
        if (n.image != step.image || n.box.center().y <= catcher->box.maxY()) continue;
        if (!lowest || n.box.center().y < lowest->box.center().y) lowest = &n;
      }
      // No tap when the catcher is already within 30 points of that lane.
      if (lowest && std::abs(lowest->box.center().x - c.x) > kLaneSlack) {
        eng::Vec2 p{lowest->box.center().x, kCatchTapY};
        queue(t, K::Down, p);
        queue(t, K::Up, p);
      }
      break;
    }
  }
}

void DemoPilot::fail(GameSession& session, const Stage& stage, const std::string& why) {
  const std::string place = stage.level.empty() ? "the way from Home" : stage.level;
  if (stage.kind == Stage::Kind::PlayLevel)
    failure_ = place + " did not finish: playing by what leads on, after " + seconds(clock_ - stepStart_) +
               ": " + why;
  else
    failure_ = place + " did not finish: step " + std::to_string(stage.number) + " (" + stage.step.label +
               ") failed after " + seconds(clock_ - stepStart_) + ": " + why;
  finished_ = true;
  session.fail("demo: " + failure_);
}

std::string DemoPilot::summary() const {
  std::int32_t levelCoins = 0;
  std::string levels;
  for (const LevelResult& r : completed_) {
    levelCoins += r.coins;
    levels += (levels.empty() ? "" : ", ") + r.scene + " " + std::to_string(r.coins);
  }
  std::string out = "demo: " + std::string(succeeded() ? "" : "FAILED, ") +
                    std::to_string(completed_.size()) + " of " + std::to_string(kLevels.size()) +
                    " levels completed; coins earned " + std::to_string(coin_ - startCoin_) + " (bonus " +
                    std::to_string(coin_ - startCoin_ - levelCoins) + (levels.empty() ? "" : ", ") + levels +
                    "); game time " + seconds(clock_);
  if (stoppedForTheNight_) out += "; stopped at Scene_Goodnight: the day's play time is up";
  if (!failure_.empty()) out += "; " + failure_;
  return out;
}
