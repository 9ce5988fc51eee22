#pragma once

#include <memory>
#include <span>

#include "engine/core/Vec2.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// The fairy girl as the screens draw her: her body, blinking eyes, the parts laid over them and, where
// she has them, flapping wings behind her. Every part sits at the canvas centre in her own coordinates.
// On a level she also has moods: picture swaps on the layers she already has, at moments the level
// already has (praise, a close-up opening, the level's end), so nothing moves and no touch changes.
struct Girl {
  struct Pictures {
    const char* body;
    const char* eyesOpen;
    const char* eyesClosed;
    std::span<const char* const> parts;  // over the eyes, in drawing order
    const char* wingsUp = nullptr;       // none: she has no wings
    const char* wingsDown = nullptr;
    int z = 0;  // hers on the parent, and her eyes' and parts' on her
    int wingsZ = 0;
  };

  enum class Mood { Usual, Happy, Surprised, Sleepy, Asleep };
  // What a mood shows on each of her layers; none: the layer keeps the picture it was built with.
  struct Look {
    const char* eyes = nullptr;  // the open eyes her blink shows
    const char* lips = nullptr;
    const char* body = nullptr;     // where she is one picture
    const char* closeUp = nullptr;  // her face in a level's close-up of her
  };
  // Her moods on one level, with the mood she rests in at the start and at the level's end.
  struct Moods {
    Look happy{};
    Look surprised{};
    Look sleepy{};
    Look asleep{};
    Mood atStart = Mood::Usual;
    // The first praise wakes her from her starting mood.
    bool praiseWakes = false;
    Mood atEnd = Mood::Happy;
  };
  // Her layers as a level's element table built them (any may be null), with her usual open eyes and
  // her blink's closed picture (none: her eyes do not blink).
  struct Layers {
    eng::Sprite* body = nullptr;
    eng::Sprite* eyes = nullptr;
    eng::Sprite* lips = nullptr;
    eng::Sprite* closeUp = nullptr;
    const char* eyesOpen = nullptr;
    const char* eyesClosed = nullptr;
  };

  // Adds her to `parent` at `position` and starts the blinking (and flapping).
  static Girl build(eng::Node& parent, const Pictures& pictures, eng::Vec2 position);
  // Takes her layers as built, starts her blink and shows her starting mood.
  static Girl adopt(const Layers& layers, const Moods& moods);
  // The girl of the screen `node` is on, or null where none has moods.
  static Girl* of(eng::Node* node);

  // The moments that move her: praise (from its start to its end), a close-up opening (until it is
  // in) and the level's end (for good).
  void praised();
  void praiseOver();
  void surprised();
  void surpriseOver();
  void levelDone();
  Mood mood() const;

  eng::Sprite* body = nullptr;
  eng::Sprite* eyes = nullptr;
  eng::Sprite* wings = nullptr;

 private:
  struct Face;
  void show(Mood mood);
  void settle(Mood from);
  std::shared_ptr<Face> face_;
};

// A screen the girl stands on with her moods: the effects that praise her, surprise her or end the
// level find her here from any of its nodes.
class GirlScreen {
 public:
  Girl girl;

 protected:
  ~GirlScreen() = default;
};
