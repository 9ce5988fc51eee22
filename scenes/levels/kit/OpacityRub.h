#pragma once

#include <initializer_list>
#include <vector>

namespace eng {
class Node;
}  // namespace eng

// An opacity that rubbing moves step by step towards a limit (dirt fading out, tidy hair fading in),
// kept in the level's own int and shown on its nodes after each step.
class OpacityRub {
 public:
  OpacityRub() = default;
  OpacityRub(int* value, int delta, int limit, int snap, std::initializer_list<eng::Node*> nodes)
      : value_(value), delta_(delta), limit_(limit), snap_(snap), nodes_(nodes) {}

  void step();
  // At or past the limit, in the direction of the steps.
  bool reached() const;
  // Jumps to the final value.
  void snap();

 private:
  void apply();
  int* value_ = nullptr;
  int delta_ = 0, limit_ = 0, snap_ = 0;
  std::vector<eng::Node*> nodes_;
};
