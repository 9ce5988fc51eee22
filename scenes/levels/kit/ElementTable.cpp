/*
 * Turns table rows into sprites from first to last, adding each to its parent and handing its
 * pointer back through the row's slots, so a later row can hang on a sprite built earlier.
 */
#include "scenes/levels/kit/ElementTable.h"

#include <string>

#include "engine/scene/Sprite.h"

using namespace eng;

namespace {
Sprite* place(Node* parent, const std::string& file, Vec2 pos, const Element& row) {
  auto* s = parent->add(Sprite::create(file), row.z);
  s->setAnchorPoint(row.start.anchor);
  s->setPosition(pos);
  s->setVisible(row.start.visible);
  s->setScale(row.start.scale);
  s->setOpacity(row.start.opacity);
  return s;
}
}  // namespace

void buildElements(Node* layer, std::initializer_list<Element> rows) {
  for (const Element& row : rows) {
    Node* parent = row.parent && *row.parent ? static_cast<Node*>(*row.parent) : layer;
    const Slots& into = row.into;
    // The vector takes its size from the place list, so a row with one single place empties it and
    // builds one unnumbered sprite instead.
    if (into.growable) into.growable->resize(row.at.list.size());
    std::span<Sprite*> group = into.growable ? std::span<Sprite*>(*into.growable) : into.many;
    if (group.empty()) {
      Sprite* s = place(parent, row.image, row.at.at(0), row);
      if (into.single) *into.single = s;
      continue;
    }
    // A list must hold at least as many places as the group has members; a single place is
    // repeated for each.
    for (std::size_t i = 0; i < group.size(); ++i)
      group[i] = place(parent, row.image + std::to_string(i + 1) + ".png", row.at.at(i), row);
  }
}
