#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

// Every screen class by name, and the one place that gives the screen factory its table.
void registerAllScreens();
std::unique_ptr<eng::Scene> createSceneByName(const std::string& name);
std::vector<std::string> sceneNames();
