#pragma once

#include <memory>
#include <new>

#include "engine/scene/Scene.h"

// Builds a fresh scene holding one new layer of class T. When the layer cannot be made or its
// set-up fails, the scene comes back empty: callers never check.
template <class T>
std::unique_ptr<eng::Scene> createSceneWith(const char* name) {
  auto scene = eng::Scene::create();
  scene->setName(name);
  std::unique_ptr<T> layer;
  try {
    // Value-initialised: every member without a default starts as 0, false or null.
    layer = std::make_unique<T>();
  } catch (const std::bad_alloc&) {
    return scene;
  }
  layer->setName(name);
  eng::Node* raw = scene->addChild(std::move(layer));
  if (!static_cast<T*>(raw)->init()) raw->removeFromParent();
  return scene;
}
