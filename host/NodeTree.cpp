/*
 * Turns a scene into the fields of a "tree" event. The nodes become one flat JSON array, each
 * parent ahead of its children, and the nesting survives only in the paths. Without a scene the
 * name is empty and the array is "[]".
 */
#include "host/NodeTree.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// JSON has no infinity or NaN, hence null. Fractions keep at most four decimals: 0.5 goes from
// "0.5000" to "0.5", and -0.00001 from "-0.0000" to "-0" and then "0".
std::string number(double d) {
  if (!std::isfinite(d)) return "null";
  if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", d);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

void appendNode(const eng::Node& n, const std::string& path, std::string& out) {
  // `out` starts as "[", so a longer text means that a node is already in it.
  if (out.size() > 1) out += ',';
  std::vector<double> box = canvasBox(n);
  out += "{\"path\":" + eng::jsonQuote(path) + ",\"image\":" + eng::jsonQuote(n.imageFile()) +
         ",\"x\":" + number(n.position().x) + ",\"y\":" + number(n.position().y) + ",\"sx\":" + number(n.scaleX()) +
         ",\"sy\":" + number(n.scaleY()) + ",\"rot\":" + number(n.rotation()) +
         ",\"opacity\":" + std::to_string(n.opacity()) + ",\"visible\":" + (n.isVisible() ? "true" : "false") +
         ",\"z\":" + std::to_string(n.localZOrder()) + ",\"box\":[" + number(box[0]) + "," + number(box[1]) + "," +
         number(box[2]) + "," + number(box[3]) + "]}";
  // Only names shared by siblings get an index, counted over all children: "star", an unnamed node
  // and "star" become "star#0", "1" and "star#2".
  std::map<std::string, int> names;
  for (const auto& c : n.children())
    if (!c->name().empty()) ++names[c->name()];
  const auto& kids = n.children();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const std::string& name = kids[i]->name();
    std::string segment = name.empty()            ? std::to_string(i)
                          : names[name] > 1 ? name + "#" + std::to_string(i)
                                            : name;
    appendNode(*kids[i], path + "/" + segment, out);
  }
}

}  // namespace

std::vector<double> canvasBox(const eng::Node& node) {
  eng::Size s = node.contentSize();
  // The result is in the order that appendNode prints: left, bottom, width, height.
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
