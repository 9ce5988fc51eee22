/*
 * Flattens a scene into the nodes visible on the canvas and finds them by picture. The walk is
 * depth first, so `nth` counts in tree order. Entries point at live nodes and findImage points
 * into the list, so neither may outlast its source.
 */
#include "host/demo/ScreenNodes.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "host/script/NodeTree.h"

namespace {

constexpr double kCanvasWidth = 640;
constexpr double kCanvasHeight = 1096;

void collect(const eng::Node& n, std::vector<ScreenNode>& out) {
  // A hidden node takes its whole subtree with it, while one that fails the opacity, size or
  // position test below still has its children visited.
  if (!n.isVisible()) return;
  std::vector<double> b = canvasBox(n);
  double cx = b[0] + b[2] / 2, cy = b[1] + b[3] / 2;
  if (n.opacity() > 0 && b[2] > 1 && b[3] > 1 && cx >= 0 && cx <= kCanvasWidth && cy >= 0 &&
      cy <= kCanvasHeight)
    out.push_back({&n, n.imageFile(), n.kind(), eng::Rect(b[0], b[1], b[2], b[3]), n.opacity()});
  for (const auto& c : n.children()) collect(*c, out);
}

}  // namespace

std::vector<ScreenNode> screenNodes(const eng::Scene* scene) {
  std::vector<ScreenNode> out;
  if (scene) collect(*scene, out);
  return out;
}

const ScreenNode* findImage(const std::vector<ScreenNode>& nodes, const std::string& image, int nth) {
  // `nth` drops on a match alone: with 1, the first match lowers it to 0 and the second is
  // returned.
  for (const ScreenNode& n : nodes)
    if (n.image == image && nth-- == 0) return &n;
  return nullptr;
}
