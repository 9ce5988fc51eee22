#pragma once

#include <functional>

#include "engine/core/Vec2.h"
#include "scenes/levels/kit/HitArea.h"
#include "scenes/levels/kit/Release.h"

namespace eng {
class Node;
}  // namespace eng

// A tool that follows the finger once taken, drops when the touch point reaches its target and
// otherwise obeys its release rule. A stage's take carries one (Stage::Take::drag) and routes it.
class DragTool {
 public:
  struct Settings {
    eng::Node* tool = nullptr;
    // The taken flag; a stage's take sets it to the stage's own.
    bool* active = nullptr;
    // The tool sits at the touch point plus this.
    eng::Vec2 offset = {};
    // None: the tool has nowhere to drop.
    HitArea target = {};
    // Runs when the touch point reaches the target, after the taken flag is cleared.
    std::function<void()> onTarget = {};
    Release release = Release::stay();
  };

  DragTool() = default;
  explicit DragTool(Settings settings) : settings_(std::move(settings)) {}

  // Sets the taken flag and remembers where the tool was.
  void pickUp();
  // While taken: follows the point; true when this move reached the target.
  bool moved(eng::Vec2 p);
  // While taken: the release rule. False when the tool was not taken.
  bool released();
  bool isTaken() const { return settings_.active && *settings_.active; }
  eng::Vec2 pickUpPoint() const { return pickUp_; }
  eng::Node* tool() const { return settings_.tool; }

 private:
  Settings settings_;
  eng::Vec2 pickUp_;
};
