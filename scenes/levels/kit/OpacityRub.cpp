/*
 * Moves a caller-owned int by a signed delta and shows it on the nodes; step() does not clamp, so
 * snap() sets the exact end value.
 */
#include "scenes/levels/kit/OpacityRub.h"

#include "engine/scene/Node.h"

void OpacityRub::step() {
  *value_ += delta_;
  apply();
}

bool OpacityRub::reached() const { return delta_ > 0 ? *value_ >= limit_ : *value_ <= limit_; }

void OpacityRub::snap() {
  *value_ = snap_;
  apply();
}

void OpacityRub::apply() {
  for (eng::Node* n : nodes_) n->setOpacity(*value_);
}
