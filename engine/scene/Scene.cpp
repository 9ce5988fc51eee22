#include "engine/scene/Scene.h"

namespace eng {

Scene::Scene() {
  setContentSize({640, 1096});
  setIgnoreAnchorPointForPosition(true);
  scene_ = this;
}

Scene::~Scene() = default;

}  // namespace eng
