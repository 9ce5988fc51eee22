#pragma once

#include <functional>

#include "engine/core/Vec2.h"
#include "scenes/levels/kit/HitArea.h"
#include "scenes/levels/kit/Release.h"

namespace eng {
class Node;
}  // namespace eng

// A tool that follows the finger once taken, drops when the touch point reaches its target and
// otherwise obeys its release rule. Its taken flag is the level's own (`combActive`, ...).
class DragTool {
 public:
  struct Spec {
    eng::Node* tool = nullptr;
    bool* active = nullptr;
    // The tool sits at the touch point plus this.
    eng::Vec2 offset;
    HitArea target;
    // Runs when the touch point reaches the target, after the taken flag is cleared.
    std::function<void()> onTarget;
    Release release;
  };

  DragTool() = default;
  explicit DragTool(Spec spec) : spec_(std::move(spec)) {}

  // Sets the taken flag and remembers where the tool was.
  void pickUp();
  // While taken: follows the point; true when this move reached the target.
  bool moved(eng::Vec2 p);
  // While taken: the release rule. False when the tool was not taken.
  bool released();
  bool isTaken() const { return spec_.active && *spec_.active; }
  eng::Vec2 pickUpPoint() const { return pickUp_; }
  eng::Node* tool() const { return spec_.tool; }

 private:
  Spec spec_;
  eng::Vec2 pickUp_;
};
