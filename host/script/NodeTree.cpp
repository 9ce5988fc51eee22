/*
 * Turns a scene into the fields of one event by walking its nodes depth first and appending each
 * as a JSON object to one shared string. treeFields opens and closes the array, appendNode fills
 * it, and canvasBox supplies each node's box. A null scene gives an empty name and an empty array.
 */
#include "host/script/NodeTree.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/EventLog.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

void appendNode(const eng::Node& n, const std::string& path, std::string& out) {
  // The string starts as "[", so only the first node finds it one character long and goes without
  // a comma.
  if (out.size() > 1) out += ',';
  std::vector<double> box = canvasBox(n);
  out += "{\"path\":" + eng::jsonQuote(path) + ",\"image\":" + eng::jsonQuote(n.imageFile()) +
         ",\"x\":" + eng::jsonNumber(n.position().x) + ",\"y\":" + eng::jsonNumber(n.position().y) +
         ",\"sx\":" + eng::jsonNumber(n.scaleX()) + ",\"sy\":" + eng::jsonNumber(n.scaleY()) +
         ",\"rot\":" + eng::jsonNumber(n.rotation()) + ",\"opacity\":" + std::to_string(n.opacity()) +
         ",\"visible\":" + (n.isVisible() ? "true" : "false") + ",\"z\":" + std::to_string(n.localZOrder()) +
         ",\"box\":[" + eng::jsonNumber(box[0]) + "," + eng::jsonNumber(box[1]) + "," +
         eng::jsonNumber(box[2]) + "," + eng::jsonNumber(box[3]) + "]}";
  // Names are counted before the recursion, as a path depends on whether any sibling shares the
  // name.
  std::map<std::string, int> names;
  for (const auto& c : n.children())
    if (!c->name().empty()) ++names[c->name()];
  const auto& kids = n.children();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const std::string& name = kids[i]->name();
    // Children "a", "", "a" become "a#0", "1" and "a#2".
    std::string segment = name.empty()      ? std::to_string(i)
                          : names[name] > 1 ? name + "#" + std::to_string(i)
                                            : name;
    appendNode(*kids[i], path + "/" + segment, out);
  }
}

}  // namespace

std::vector<double> canvasBox(const eng::Node& node) {
  eng::Size s = node.contentSize();
  eng::Rect r = node.nodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
  return {r.minX(), r.minY(), r.size.width, r.size.height};
}

std::vector<eng::EventField> treeFields(const eng::Scene* scene) {
  std::string nodes = "[";
  std::string name = scene ? scene->name() : std::string();
  if (scene) appendNode(*scene, name.empty() ? "scene" : name, nodes);
  nodes += "]";
  return {{"scene", name}, {"nodes", eng::RawJson{nodes}}};
}
