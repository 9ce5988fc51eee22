#pragma once

#include <memory>
#include <vector>

#include "engine/action/Action.h"

namespace eng {

class Action;
class Engine;
class Node;

// Steps every running action of the nodes whose scene is active, in the order they were run.
class ActionManager {
 public:
  explicit ActionManager(Engine& engine) : engine_(engine) {}
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void add(Node* target, std::unique_ptr<Action> action);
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
    bool dead = false;
  };
  void compact();

  Engine& engine_;
  std::vector<Entry> entries_;
  int updating_ = 0;
};

}  // namespace eng
