/*
 * Builds hit tests as closures over a raw pointer, so the node or box must outlive the area, and
 * its later changes count at the next test.
 */
#include "scenes/levels/kit/HitArea.h"

#include "engine/scene/Node.h"

HitArea HitArea::fresh(const eng::Node* node) {
  return HitArea([node](eng::Vec2 p) { return node->boundingBox().contains(p); },
                 [node] { return canvasCentre(node); });
}

HitArea HitArea::kept(const eng::Rect* box) {
  return HitArea([box](eng::Vec2 p) { return box->contains(p); }, [box] { return box->center(); });
}

HitArea HitArea::anywhere() {
  return HitArea([](eng::Vec2) { return true; }, {});
}

eng::Vec2 HitArea::canvasCentre(const eng::Node* node) {
  const eng::Vec2 c = node->boundingBox().center();
  // The box is in the parent's space, so the parent converts its centre.
  return node->parent() ? node->parent()->convertToWorldSpace(c) : c;
}
