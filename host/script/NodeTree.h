#pragma once

#include <string>
#include <vector>

#include "engine/core/EventLog.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

// The fields of a `tree` event: the scene's name and every node of it, parents before children.
// A node's path is its parent's path, "/" and its name, or its index among its parent's children
// when it has no name (or shares it with a sibling: then "name#index").
std::vector<eng::EventField> treeFields(const eng::Scene* scene);

// The node's content rectangle through its world transform: [x, y, width, height] in canvas points.
std::vector<double> canvasBox(const eng::Node& node);
