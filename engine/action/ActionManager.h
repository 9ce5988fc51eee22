#pragma once

#include <memory>
#include <vector>

#include "engine/action/Action.h"

namespace eng {

class Action;
class Node;

// Steps every running action of the nodes whose scene is active, in the order they were run.
class ActionManager {
 public:
  void add(Node* target, std::unique_ptr<Action> action);
  void removeAllFor(const Node* target);
  std::size_t countFor(const Node* target) const;
  std::size_t size() const { return entries_.size(); }
  void update(double dt);

 private:
  struct Entry {
    Node* target;
    std::unique_ptr<Action> action;
    bool dead = false;
  };
  void compact();

  std::vector<Entry> entries_;
  int updating_ = 0;
};

}  // namespace eng
