#pragma once

#include <functional>
#include <memory>

namespace eng {

class Scene;

// Builds a scene when called. The director calls it only once it has taken the change, so a change
// that is refused builds nothing.
using SceneMaker = std::function<std::unique_ptr<Scene>()>;

}  // namespace eng
