#pragma once

#include <memory>

#include "engine/scene/Scene.h"

namespace test {

// A scene whose one layer swallows every touch and hears the back key, writing each as a `probe`
// event {what: began|moved|ended|back, x, y} to the engine's log.
std::unique_ptr<eng::Scene> createProbeScene();

}  // namespace test
