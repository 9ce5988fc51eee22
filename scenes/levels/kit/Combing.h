#pragma once

#include "engine/core/Vec2.h"
#include "scenes/levels/kit/Release.h"
#include "scenes/levels/kit/RubFade.h"
#include "scenes/levels/kit/Stage.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class RubCounter;

// Combing the girl's hair in a close-up: the comb taken starts the hair particles; rubbed over the
// neat hair it fades that in and the scattered hair out; once both are through, the stage is done,
// the comb flies away, her hair becomes the tidy picture and the close-up closes and pays.
class Combing {
 public:
  struct Settings {
    eng::Sprite* comb = nullptr;
    eng::Sprite* neatHairs = nullptr;
    eng::Sprite* scatteredHairs = nullptr;
    // Her hair, which shows `tidyHairs` once combed.
    eng::Sprite* hairs = nullptr;
    const char* tidyHairs = nullptr;
    eng::ParticleSystem* hairsEffect = nullptr;
    eng::ParticleSystem* sparkle = nullptr;
    eng::Vec2 sparkleAt;
    RubCounter* counter = nullptr;
    // What the comb does when let go.
    Release release = Release::stay();
  };

  Combing() = default;
  Combing(const Combing&) = delete;
  Combing& operator=(const Combing&) = delete;

  // The comb's take for the stage that `stage` will point to; this object must outlive the stage.
  Stage::Take take(Settings settings, Stage* const* stage);

 private:
  void combed();
  Settings settings_;
  Stage* const* stage_ = nullptr;
  RubFade rub_;
};
