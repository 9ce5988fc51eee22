#pragma once

#include <initializer_list>
#include <utility>

#include "engine/action/Action.h"

namespace eng {
class Node;
}  // namespace eng

// The pop-in shapes of task popups and the pop-out.
class PopIn {
 public:
  // Scale to `to` in `grow` s, to `dip` in `settle` s, back to `to` in `settle` s.
  static eng::ActionPtr shape(double to, double dip, double grow, double settle);
  static eng::ActionPtr longShape() { return shape(1, 0.9, 0.4, 0.4); }   // 1.2 s
  static eng::ActionPtr backdrop() { return shape(1, 0.95, 0.4, 0.1); }   // 0.6 s
  static eng::ActionPtr shortShape() { return shape(1, 0.9, 0.4, 0.1); }  // 0.6 s
  static eng::ActionPtr out(double seconds = 0.4);
  // Runs each node's steps followed by the one call-back object, which therefore runs once at the
  // end of each.
  static void endingWith(const eng::ActionPtr& callback,
                         std::initializer_list<std::pair<eng::Node*, eng::ActionPtr>> runs);
};
