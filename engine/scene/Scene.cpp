/*
 * The root of a node tree. It is its own scene, so addChild hands that pointer to whatever is
 * added below it.
 */
#include "engine/scene/Scene.h"

namespace eng {

Scene::Scene() {
  setContentSize({640, 1096});
  setIgnoreAnchorPointForPosition(true);
  scene_ = this;
}

Scene::~Scene() = default;

void Scene::attachTo(NodeContext& context) {
  if (context_ == &context) return;
  // moveToContext handles a single node, so the walk visits the whole tree, parents before
  // children.
  auto walk = [&context](auto&& self, Node& n) -> void {
    n.moveToContext(context);
    for (const auto& c : n.children()) self(self, *c);
  };
  walk(walk, *this);
}

}  // namespace eng
