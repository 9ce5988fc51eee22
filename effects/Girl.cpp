/*
 * Assembles the girl from sprites: the body goes on the parent and everything else on the body, so
 * moving the body moves all of her.
 */
#include "effects/Girl.h"

#include "defs/Layout.h"
#include "effects/MyClass.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {
Sprite* addPart(Sprite* body, const char* picture, int z) {
  Sprite* part = body->add(Sprite::create(picture), z);
  part->setPosition(kCanvasCentre);
  return part;
}
}  // namespace

Girl Girl::build(Node& parent, const Pictures& pictures, Vec2 position) {
  Girl girl;
  girl.body = parent.add(Sprite::create(pictures.body), pictures.z);
  girl.body->setPosition(position);
  girl.eyes = addPart(girl.body, pictures.eyesOpen, pictures.z);
  for (const char* part : pictures.parts) addPart(girl.body, part, pictures.z);
  // Added last, so their place behind her has to come from wingsZ, not from the order of adding.
  if (pictures.wingsUp) girl.wings = addPart(girl.body, pictures.wingsUp, pictures.wingsZ);
  MyClass::eyeOpenClose(girl.eyes, pictures.eyesOpen, pictures.eyesClosed);
  if (girl.wings) MyClass::eyeOpenClose(girl.wings, pictures.wingsUp, pictures.wingsDown);
  return girl;
}
