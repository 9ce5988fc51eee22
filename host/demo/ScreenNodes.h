#pragma once

#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

// A node a finger could see: shown with every ancestor, not fully transparent, with a box of some size
// whose centre lies on the canvas. Read the way the `tree` trace event reads a scene.
struct ScreenNode {
  const eng::Node* node = nullptr;
  std::string image;  // "" for a node without a picture
  const char* kind = "";
  eng::Rect box;  // canvas points
  int opacity = 255;
};

// Every such node of the scene, parents before children; none for a null scene.
std::vector<ScreenNode> screenNodes(const eng::Scene* scene);
// The first of them showing `image` (or the `nth` after it), or null.
const ScreenNode* findImage(const std::vector<ScreenNode>& nodes, const std::string& image, int nth = 0);
