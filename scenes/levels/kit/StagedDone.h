#pragma once

#include <functional>
#include <vector>

namespace eng {
class Node;
}  // namespace eng

// A done button that ends more than one part of a level: every press hides it, and the stage the
// level has reached (its own int, advanced by the level) picks what the press does.
class StagedDone {
 public:
  StagedDone() = default;
  StagedDone(eng::Node* button, const int* stage, std::vector<std::function<void()>> byStage)
      : button_(button), stage_(stage), byStage_(std::move(byStage)) {}

  // Hides the button, then runs the step of the current stage (nothing past the last).
  void press();

 private:
  eng::Node* button_ = nullptr;
  const int* stage_ = nullptr;
  std::vector<std::function<void()>> byStage_;
};
