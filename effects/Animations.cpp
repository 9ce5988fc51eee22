#include "effects/Animations.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace eng;

void Animations::changetexture(Sprite* sprite, std::string file) { sprite->setTexture(file); }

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
  node->runAction(
      Sequence::create({MoveBy::create(duration, {dx, dy}), MoveBy::create(duration, {-dx, -dy})}));
}
