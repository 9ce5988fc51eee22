#pragma once

#include <functional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace eng {
class Node;
}  // namespace eng

// Spots that rubbing tools work on, each hit through a box taken when it is added and kept; a spot
// finished with moves away and its box is taken again there, so it can no longer be hit.
class RubSpots {
 public:
  void add(eng::Node* spot);
  // Runs `step` for each spot, in order, whose box holds the point, as the earlier steps left them.
  void rub(eng::Vec2 p, const std::function<void(std::size_t)>& step) const;
  void moveAway(std::size_t i, eng::Vec2 by);
  const eng::Rect& box(std::size_t i) const { return boxes_[i]; }
  std::size_t size() const { return spots_.size(); }

 private:
  std::vector<eng::Node*> spots_;
  std::vector<eng::Rect> boxes_;
};
