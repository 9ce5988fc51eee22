/*
 * Carries one task from waiting through opening and open to done. The rules made by addTo() start
 * it: the opener's tap runs open(), whose pop-ins end in show(), and from then on the takes can
 * act. Moves and lifts of the finger go to the tool of the take that acted last. Nothing here
 * finishes the task by itself: that is left to callers of finish(). The rules keep `this` and the
 * dragged tools keep the address of taken_, so a stage must stay where it was built.
 */
#include "scenes/levels/kit/Stage.h"

#include "effects/Girl.h"
#include "effects/playSoundEffect.h"
#include "engine/action/Actions.h"
#include "engine/core/Rect.h"
#include "engine/scene/Node.h"
#include "scenes/levels/kit/HintWobble.h"
#include "scenes/levels/kit/PopIn.h"
#include "scenes/levels/kit/Stages.h"
#include "scenes/levels/kit/TouchTable.h"

using namespace eng;

Stage::Stage(Settings settings, bool* busy, std::function<void(int)> award, const Stages* all)
    : settings_(std::move(settings)),
      busy_(busy),
      award_(std::move(award)),
      all_(all),
      phase_(settings_.openAtStart ? Phase::Open : Phase::Waiting),
      parts_(static_cast<std::size_t>(settings_.parts), false) {
  for (const Take& t : settings_.takes) {
    if (!t.drag) {
      // Keeps tools_ in step with the takes, since lastTake_ indexes both.
      tools_.emplace_back();
      continue;
    }
    DragTool::Settings drag = *t.drag;
    // All dragged tools share this flag, so carrying one makes ready() false for every take.
    drag.active = &taken_;
    tools_.emplace_back(std::move(drag));
  }
}

bool Stage::ready() const {
  return phase_ == Phase::Open && !taken_ && (!settings_.after || settings_.after->done()) && !covered();
}

bool Stage::canOpen() const {
  return waiting() && (!settings_.after || settings_.after->done()) &&
         (!settings_.openWhen || settings_.openWhen()) && !covered();
}

bool Stage::covered() const { return all_ && all_->closeUpOver(*this); }

void Stage::addTo(TouchTable& table) {
  if (settings_.opener)
    table.add({settings_.name, HitArea::fresh(settings_.opener), [this] { return canOpen(); },
               [this] { open(); }, settings_.openBusy});
  for (std::size_t i = 0; i < settings_.takes.size(); ++i) {
    const Take& t = settings_.takes[i];
    table.add({t.name, t.where, [this, also = t.also] { return ready() && (!also || also()); },
               [this, i, action = t.action] {
                 // Set before pickUp() and the action, since moved(), released() and lead() go by
                 // it to find the tool.
                 lastTake_ = i;
                 if (settings_.takes[i].drag) tools_[i].pickUp();
                 if (action) action();
               },
               t.setsBusy});
  }
}

void Stage::moved(Vec2 p) {
  // The flag can also be set through take() in a stage without takes; the size check then keeps
  // the index in range.
  if (!taken_ || lastTake_ >= tools_.size()) return;
  const Take& t = settings_.takes[lastTake_];
  tools_[lastTake_].moved(p);
  if (t.whileCarried) t.whileCarried(p);
}

void Stage::released() {
  if (taken_ && lastTake_ < tools_.size()) tools_[lastTake_].released();
}

std::optional<Lead> Stage::lead(const Rect& reach) const {
  // A take that drags: carried, or rubbed when it works something on each move.
  auto gestureOf = [](const Take& t) {
    return !t.drag ? Lead::Gesture::Tap : t.whileCarried ? Lead::Gesture::Rub : Lead::Gesture::Drag;
  };
  auto destination = [](const Take& t) -> std::optional<Vec2> {
    const Node* to = t.carryTo ? t.carryTo() : nullptr;
    return to ? std::optional(HitArea::canvasCentre(to)) : std::nullopt;
  };
  if (taken_) {
    if (lastTake_ >= settings_.takes.size()) return std::nullopt;
    const Take& t = settings_.takes[lastTake_];
    const auto to = destination(t);
    if (!to || !reach.contains(*to)) return std::nullopt;
    const Node* tool = tools_[lastTake_].tool();
    return Lead{gestureOf(t), tool ? HitArea::canvasCentre(tool) : *to, *to, settings_.line};
  }
  if (settings_.opener && canOpen()) {
    const Vec2 at = HitArea::canvasCentre(settings_.opener);
    if (!reach.contains(at)) return std::nullopt;
    return Lead{Lead::Gesture::Tap, at, at, settings_.line};
  }
  if (!ready()) return std::nullopt;
  for (const Take& t : settings_.takes) {
    if (t.part >= 0 && partDone(t.part)) continue;
    if (t.also && !t.also()) continue;
    const auto at = t.where.centre();
    // A take out of reach is passed over for the next one, whereas an opener out of reach ends the
    // search.
    if (!at || !reach.contains(*at)) continue;
    const Lead::Gesture g = gestureOf(t);
    return Lead{g, *at, g == Lead::Gesture::Tap ? *at : destination(t).value_or(*at), settings_.line};
  }
  return std::nullopt;
}

void Stage::open() {
  // Set first, so that canOpen() is already false and a close-up already covers the other stages
  // when onOpen runs.
  phase_ = Phase::Opening;
  // An opener still sliding in stops where it is.
  if (settings_.opener && settings_.stopsOpener) HintWobble::take(settings_.opener);
  if (settings_.onOpen) settings_.onOpen();
  // With no close-up the phase stays Opening until show() is called from elsewhere.
  if (settings_.closeUp.empty()) return;
  if (Girl* girl = Girl::of(settings_.closeUp.front().node)) girl->surprised();
  // One call-back object ends every run, so it runs once per node of the close-up.
  auto ready = CallFunc::create([this] { show(); });
  for (const PopInRun& run : settings_.closeUp) {
    std::vector<ActionPtr> steps;
    if (run.delay > 0) steps.push_back(DelayTime::create(run.delay));
    steps.push_back(run.shape());
    steps.push_back(ready);
    run.node->runAction(Sequence::create(std::move(steps)));
  }
}

void Stage::show(bool frees) {
  if (!settings_.closeUp.empty())
    if (Girl* girl = Girl::of(settings_.closeUp.front().node)) girl->surpriseOver();
  if (settings_.readySound) playSoundEffect(settings_.readySound);
  if (settings_.tool) settings_.tool->setVisible(true);
  if (frees) *busy_ = false;
  // With several close-up nodes a late pop-in may end after finish(); it must not reopen the
  // stage.
  if (phase_ != Phase::Done) phase_ = Phase::Open;
  if (settings_.tool && settings_.wobbleTool) HintWobble::start(settings_.tool);
  if (settings_.onReady) settings_.onReady();
  if (all_) all_->shown();
}

bool Stage::finishPart(int i) {
  parts_[static_cast<std::size_t>(i)] = true;
  return allParts();
}

// With parts = 0 this is true at once. With parts = 3, finishing 0 and 2 gives false, and
// finishing 1 then gives true.
bool Stage::allParts() const {
  for (bool part : parts_)
    if (!part) return false;
  return true;
}

void Stage::finish(bool frees) {
  taken_ = false;
  if (frees) *busy_ = false;
  // From here the close-up no longer counts as shown and a stage waiting on this one may open,
  // even before close() has popped it out.
  phase_ = Phase::Done;
}

void Stage::close(const std::function<void()>& then) {
  if (!then) {
    for (const PopInRun& run : settings_.closeUp) run.node->runAction(PopIn::out());
    return;
  }
  auto callback = CallFunc::create(then);
  for (const PopInRun& run : settings_.closeUp)
    run.node->runAction(Sequence::create({PopIn::out(), callback}));
}

// Pays at the end of each node's pop-out: two nodes with pays = 50 give award_ 50 twice, and an
// empty close-up pays nothing.
void Stage::closeAndPay() {
  close([this] { pay(); });
}

void Stage::pay() {
  if (award_) award_(settings_.pays);
}
