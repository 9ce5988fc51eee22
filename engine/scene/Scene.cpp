/*
 * Makes each scene the root of its own tree and moves that whole tree to another engine.
 */
#include "engine/scene/Scene.h"

namespace eng {

Scene::Scene() {
  setContentSize({640, 1096});
  setIgnoreAnchorPointForPosition(true);
  scene_ = this;
}

Scene::~Scene() = default;

void Scene::attachTo(Engine& engine) {
  if (engine_ == &engine) return;
  // Takes itself as an argument so that it can recurse.
  auto walk = [&engine](auto&& self, Node& n) -> void {
    n.moveToEngine(engine);
    for (const auto& c : n.children()) self(self, *c);
  };
  walk(walk, *this);
}

}  // namespace eng
