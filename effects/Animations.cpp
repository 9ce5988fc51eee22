#include "effects/Animations.h"

#include <map>
#include <tuple>

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace eng;

void Animations::changetexture(Sprite* sprite, const std::string& file) { sprite->setTexture(file); }

Rect Animations::rectSize(Sprite* sprite, int a, int b, int c, int d) {
  Vec2 p = sprite->position();
  Size s = sprite->contentSize();
  return {p.x - s.width / 2 + a, p.y - s.height / 2 + b, s.width + c, s.height + d};
}

void Animations::scaleUpDown2(Node* node) {
  node->runAction(
      RepeatForever::create(Sequence::create({ScaleTo::create(1.0, 0.9), ScaleTo::create(1.0, 1.1)})));
}

void Animations::shake(Node* node, double dx, double dy, double duration) {
  // Screens shake with a handful of settings, over and over: one description each, so the engine
  // reuses the running copy of the last shake instead of building a new one.
  static std::map<std::tuple<double, double, double>, ActionPtr> shapes;
  constexpr std::size_t kMaxShapes = 32;
  auto key = std::make_tuple(dx, dy, duration);
  auto it = shapes.find(key);
  if (it == shapes.end()) {
    if (shapes.size() >= kMaxShapes) shapes.clear();
    it = shapes
             .emplace(key, Sequence::create(
                               {MoveBy::create(duration, {dx, dy}), MoveBy::create(duration, {-dx, -dy})}))
             .first;
  }
  node->runAction(it->second);
}
