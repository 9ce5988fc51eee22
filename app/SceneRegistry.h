#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

// Every screen class by name, for hosts that start on a given screen.
std::unique_ptr<eng::Scene> createSceneByName(const std::string& name);
std::vector<std::string> sceneNames();
