#include "app/SceneRegistry.h"

#include <functional>
#include <utility>

#include "scenes/front/Scene_Home.h"

namespace {

using Factory = std::unique_ptr<eng::Scene> (*)();

const std::vector<std::pair<std::string, Factory>>& factories() {
  static const std::vector<std::pair<std::string, Factory>> table = {
      {"Scene_Home", &Scene_Home::createScene},
  };
  return table;
}

}  // namespace

std::unique_ptr<eng::Scene> createSceneByName(const std::string& name) {
  for (const auto& [n, f] : factories())
    if (n == name) return f();
  return nullptr;
}

std::vector<std::string> sceneNames() {
  std::vector<std::string> out;
  for (const auto& entry : factories()) out.push_back(entry.first);
  return out;
}
