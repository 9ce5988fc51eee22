#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/CallerScene.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {
// Enough for every repeating effect of a busy screen; the oldest spare goes first.
constexpr std::size_t kMaxSpares = 64;
}  // namespace

void ActionManager::add(Node* target, const ActionPtr& description) {
  std::unique_ptr<Action> action;
  for (std::size_t i = spares_.size(); i-- > 0;) {
    if (spares_[i].description != description) continue;
    action = std::move(spares_[i].action);
    spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(i));
    action->reset();
    break;
  }
  if (!action) action = description->clone();
  action->setTarget(target);
  entries_.push_back({target, std::move(action), description});
}

void ActionManager::removeAllFor(const Node* target) {
  // Only marked here: the action being stepped may be the one that asked.
  for (auto& e : entries_)
    if (e.target == target) e.dead = true;
  if (updating_ == 0) compact();
}

std::size_t ActionManager::countFor(const Node* target) const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [target](const Entry& e) { return !e.dead && e.target == target; });
}

void ActionManager::update(double dt) {
  ++updating_;
  const std::size_t n = entries_.size();  // actions run during this update start next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    Node* target = entries_[i].target;
    if (!target->isActive()) continue;
    Action* action = entries_[i].action.get();
    caller_.set(target->scene());
    double left = action->step(dt);
    if (left >= 0) entries_[i].dead = true;
  }
  caller_.set(nullptr);
  --updating_;
  compact();
}

void ActionManager::handOver(const Node* target, ActionManager& to) {
  if (&to == this) return;
  for (auto& e : entries_) {
    if (e.dead || e.target != target) continue;
    to.entries_.push_back({e.target, std::move(e.action), std::move(e.description)});
    e.dead = true;
  }
  if (updating_ == 0) compact();
}

void ActionManager::compact() {
  if (spares_.capacity() < kMaxSpares) spares_.reserve(kMaxSpares);
  for (Entry& e : entries_) {
    // Only a description someone still holds can be run again.
    if (!e.dead || !e.action || !e.description || e.description.use_count() < 2) continue;
    if (spares_.size() == kMaxSpares) spares_.erase(spares_.begin());
    spares_.push_back({std::move(e.description), std::move(e.action)});
  }
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace eng
