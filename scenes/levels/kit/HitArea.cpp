#include "scenes/levels/kit/HitArea.h"

#include "engine/scene/Node.h"

HitArea HitArea::fresh(const eng::Node* node) {
  return HitArea([node](eng::Vec2 p) { return node->boundingBox().contains(p); });
}

HitArea HitArea::kept(const eng::Rect* box) {
  return HitArea([box](eng::Vec2 p) { return box->contains(p); });
}

HitArea HitArea::anywhere() {
  return HitArea([](eng::Vec2) { return true; });
}
