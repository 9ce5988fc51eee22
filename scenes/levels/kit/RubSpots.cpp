/*
 * Keeps spots and their boxes under the same index; a spot must be moved through moveAway(), since
 * rub() looks only at the stored box.
 */
#include "scenes/levels/kit/RubSpots.h"

#include "engine/scene/Node.h"

void RubSpots::add(eng::Node* spot) {
  spots_.push_back(spot);
  boxes_.push_back(spot->boundingBox());
}

void RubSpots::rub(eng::Vec2 p, const std::function<void(std::size_t)>& step) const {
  for (std::size_t i = 0; i < spots_.size(); ++i)
    if (boxes_[i].contains(p)) step(i);
}

void RubSpots::moveAway(std::size_t i, eng::Vec2 by) {
  spots_[i]->setPosition(spots_[i]->position() + by);
  boxes_[i] = spots_[i]->boundingBox();
}
