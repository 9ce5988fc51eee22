/*
 * Builds the girl's sprites, or takes over ones already placed, and changes her expression by
 * swapping the pictures they show. A girl from build blinks but has no moods; adopt gives her a
 * Face, held by shared pointer, with her current mood, her resting mood and her usual pictures.
 * Events change the mood through show, and those that close an event go through settle, which may
 * leave her as she is. The event methods need that Face, and the lookup by node hands out only
 * girls who have one.
 */
#include "effects/Girl.h"

#include <string>

#include "defs/Layout.h"
#include "effects/Animations.h"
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
  if (pictures.wingsUp) girl.wings = addPart(girl.body, pictures.wingsUp, pictures.wingsZ);
  MyClass::eyeOpenClose(girl.eyes, pictures.eyesOpen, pictures.eyesClosed);
  if (girl.wings) MyClass::eyeOpenClose(girl.wings, pictures.wingsUp, pictures.wingsDown);
  return girl;
}

// What she shows now, what she returns to, and the pictures each layer had when she was adopted.
struct Girl::Face {
  Layers layers;
  Moods moods;
  // Null when her eyes do not blink. The running blink holds the same pair, so writing `first`
  // here changes what its later steps show.
  std::shared_ptr<MyClass::Blink> blink;
  std::string usualEyes, usualLips, usualBody, usualCloseUp;
  Mood now = Mood::Usual;
  Mood rest = Mood::Usual;
  bool woken = false;

  // Usual has no pictures of its own: its empty Look makes the callers fall back on the stored
  // usual ones.
  const Look& look(Mood mood) const {
    static const Look usual;
    switch (mood) {
      case Mood::Happy:
        return moods.happy;
      case Mood::Surprised:
        return moods.surprised;
      case Mood::Sleepy:
        return moods.sleepy;
      case Mood::Asleep:
        return moods.asleep;
      case Mood::Usual:
        break;
    }
    return usual;
  }
  // A layer is hers to swap while it shows her usual picture or a mood's; anything else the level put
  // there stays until the level takes it away.
  bool isHers(const Sprite* layer, const std::string& usual, const char* Look::*part) const {
    const std::string shown = layer->imageFile();
    if (shown == usual) return true;
    for (Mood m : {Mood::Happy, Mood::Surprised, Mood::Sleepy, Mood::Asleep}) {
      const char* picture = look(m).*part;
      if (picture && shown == picture) return true;
    }
    return false;
  }
  // `part` picks the same field from each mood's Look, so one routine serves every layer. A mood
  // with no picture for this layer brings back the usual one instead of leaving the last mood's in
  // place.
  void swap(Sprite* layer, const std::string& usual, const char* Look::*part, Mood mood) const {
    if (!layer || !isHers(layer, usual, part)) return;
    const char* picture = look(mood).*part;
    Animations::changetexture(layer, picture ? picture : usual);
  }
};

Girl Girl::adopt(const Layers& layers, const Moods& moods) {
  Girl girl;
  girl.body = layers.body;
  girl.eyes = layers.eyes;
  girl.face_ = std::make_shared<Face>();
  Face& face = *girl.face_;
  face.layers = layers;
  face.moods = moods;
  // The open picture named by the table wins over the one the sprite shows now, which counts as
  // usual only when none is named.
  if (layers.eyes) face.usualEyes = layers.eyesOpen ? layers.eyesOpen : layers.eyes->imageFile();
  if (layers.lips) face.usualLips = layers.lips->imageFile();
  if (layers.body) face.usualBody = layers.body->imageFile();
  if (layers.closeUp) face.usualCloseUp = layers.closeUp->imageFile();
  if (layers.eyes && layers.eyesClosed) {
    face.blink = std::make_shared<MyClass::Blink>(MyClass::Blink{face.usualEyes, layers.eyesClosed});
    MyClass::eyeOpenClose(layers.eyes, face.blink);
  }
  face.rest = moods.atStart;
  girl.show(moods.atStart);
  return girl;
}

// The search starts at `node` itself and ends at the first GirlScreen above it, even if that girl
// has no moods. The result points into the screen, so it must not outlive it.
Girl* Girl::of(Node* node) {
  for (Node* n = node; n; n = n->parent())
    if (auto* screen = dynamic_cast<GirlScreen*>(n)) return screen->girl.face_ ? &screen->girl : nullptr;
  return nullptr;
}

void Girl::show(Mood mood) {
  Face& face = *face_;
  face.now = mood;
  const Layers& layers = face.layers;
  if (face.blink) {
    // The blink shows the new open eyes from its next step; open eyes change at once.
    const char* open = face.look(mood).eyes;
    const std::string eyesNow = open ? open : face.usualEyes;
    // The comparison must come before `first` is overwritten: a match means her eyes are open at
    // this moment. Closed eyes stay closed until the blink's next step.
    if (layers.eyes->imageFile() == face.blink->first) Animations::changetexture(layers.eyes, eyesNow);
    face.blink->first = eyesNow;
  } else {
    face.swap(layers.eyes, face.usualEyes, &Look::eyes, mood);
  }
  face.swap(layers.lips, face.usualLips, &Look::lips, mood);
  face.swap(layers.body, face.usualBody, &Look::body, mood);
  face.swap(layers.closeUp, face.usualCloseUp, &Look::closeUp, mood);
}

// An event ends only the mood it began. If a popup surprises her during praise, the end of the
// praise finds Surprised instead of Happy and changes nothing; the end of the surprise then brings
// her to rest.
void Girl::settle(Mood from) {
  if (face_->now == from) show(face_->rest);
}

void Girl::praised() {
  // With a Sleepy start, the first praise moves her rest from Sleepy to Usual, so she stays awake
  // when it is over. `woken` keeps later praise from changing the rest again.
  if (face_->moods.praiseWakes && !face_->woken) {
    face_->woken = true;
    face_->rest = Mood::Usual;
  }
  show(Mood::Happy);
}

void Girl::praiseOver() { settle(Mood::Happy); }

void Girl::surprised() { show(Mood::Surprised); }

void Girl::surpriseOver() { settle(Mood::Surprised); }

void Girl::levelDone() {
  // Setting the rest as well makes the mood last: an event that ends later settles back into it.
  face_->rest = face_->moods.atEnd;
  show(face_->rest);
}

Girl::Mood Girl::mood() const { return face_ ? face_->now : Mood::Usual; }
