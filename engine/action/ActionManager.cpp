#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace eng {

void ActionManager::add(Node* target, std::unique_ptr<Action> action) {
  action->setTarget(target);
  entries_.push_back({target, std::move(action)});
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
  Director& director = engine_.director();
  const std::size_t n = entries_.size();  // actions run during this update start next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    Node* target = entries_[i].target;
    if (!target->isActive()) continue;
    Action* action = entries_[i].action.get();
    director.setCallerScene(target->scene());
    double left = action->step(dt);
    if (left >= 0) entries_[i].dead = true;
  }
  director.setCallerScene(nullptr);
  --updating_;
  compact();
}

void ActionManager::handOver(const Node* target, ActionManager& to) {
  if (&to == this) return;
  for (auto& e : entries_) {
    if (e.dead || e.target != target) continue;
    to.entries_.push_back({e.target, std::move(e.action)});
    e.dead = true;
  }
  if (updating_ == 0) compact();
}

void ActionManager::compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace eng
