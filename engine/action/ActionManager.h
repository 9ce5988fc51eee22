#pragma once

#include <memory>
#include <vector>

#include "engine/action/Action.h"

namespace eng {

class Action;
class CallerScene;
class Node;

// Steps every running action of the nodes whose scene is active, in the order they were run.
class ActionManager {
 public:
  // Each step runs with its target's scene as the caller.
  explicit ActionManager(CallerScene& caller) : caller_(caller) {}
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Runs a fresh copy of the description on the target. A copy that ended or was stopped is kept while
  // its description lives elsewhere, and running that description again reuses it.
  void add(Node* target, const ActionPtr& description);
  void removeAllFor(const Node* target);
  std::size_t countFor(const Node* target) const;
  std::size_t size() const { return entries_.size(); }
  void update(double dt);
  // Moves the target's running actions to another manager, keeping their progress.
  void handOver(const Node* target, ActionManager& to);

 private:
  struct Entry {
    Node* target;
    std::unique_ptr<Action> action;
    ActionPtr description;
    bool dead = false;
  };
  struct Spare {
    ActionPtr description;
    std::unique_ptr<Action> action;
  };
  void compact();

  CallerScene& caller_;
  std::vector<Entry> entries_;
  std::vector<Spare> spares_;
  int updating_ = 0;
};

}  // namespace eng
