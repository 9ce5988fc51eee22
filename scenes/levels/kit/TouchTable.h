#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vec2.h"
#include "scenes/levels/kit/HitArea.h"

// One test of a touch-began: where, when, what.
struct TouchRule {
  const char* name;
  HitArea where;
  // The task's own flags; the table adds "not busy" to every rule.
  std::function<bool()> ready;
  std::function<void()> action;
  // Sets the busy flag before the action runs.
  bool setsBusy = false;
  // Plays the click before the action.
  bool click = true;
};

// A level's touch-began tests in their fixed order. Every rule is tried once per touch, in order,
// against the flags as the earlier rules left them.
class TouchTable {
 public:
  explicit TouchTable(bool* busy) : busy_(busy) {}
  void add(TouchRule rule) { rules_.push_back(std::move(rule)); }
  // The names of the rules that acted.
  std::vector<const char*> began(eng::Vec2 p);

 private:
  bool* busy_;
  std::vector<TouchRule> rules_;
};
