/*
 * Turns dragging a comb into a cross-fade from scattered to neat hair, then ends the stage that
 * uses it. take() stores the settings and returns the touch description; each carried point goes
 * to rub_, which calls combed() when both fades are through.
 */
#include "scenes/levels/kit/Combing.h"

#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "effects/playSoundEffect.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/kit/HintWobble.h"

using namespace eng;

namespace {
// Each counted move steps both fades by 2: through on the 113th (neat past 220, scattered under 30).
constexpr int kStep = 2;
// At 2 a move the neat hair reaches 222 on move 111, but the scattered hair needs move 113 (255 -
// 226 = 29), so it decides the end.
constexpr int kNeatEnough = 221;
constexpr int kScatteredLeft = 29;
constexpr int kVoices = 5;
const Vec2 kCombAway{140, 248};
constexpr double kCombAwayTime = 1.0;
const char* const kDoneSound = "m_popUp.mp3";
}  // namespace

// `stage` is the address of the caller's pointer because the stage is built from this result and
// does not exist yet; combed() reads it later. The callbacks capture `this`, so the object must
// stay in place and outlive the stage.
Stage::Take Combing::take(Settings settings, Stage* const* stage) {
  settings_ = std::move(settings);
  stage_ = stage;
  rub_ = RubFade(
      {.area = settings_.neatHairs,
       .counter = settings_.counter,
       .fades =
           {{.nodes = {settings_.neatHairs}, .from = 0, .step = kStep, .limit = kNeatEnough, .snap = 255},
            {.nodes = {settings_.scatteredHairs},
             .from = 255,
             .step = -kStep,
             .limit = kScatteredLeft,
             .snap = 0}},
       .onRub = [this] { settings_.sparkle->setPosition(settings_.sparkleAt); },
       .onFaded = [this] { combed(); }});
  return {.name = "comb",
          .where = HitArea::fresh(settings_.comb),
          .action =
              [this] {
                settings_.comb->setVisible(true);
                HintWobble::take(settings_.comb);
                settings_.hairsEffect->resetSystem();
              },
          .carryTo = [this] { return settings_.neatHairs; },
          .drag = DragTool::Settings{.tool = settings_.comb, .release = settings_.release},
          .whileCarried = [this](Vec2 p) { rub_.rub(p); }};
}

// Finishes the stage at once, but closes and pays only after the comb has moved aside.
void Combing::combed() {
  settings_.hairsEffect->stopSystem();
  (*stage_)->finish();
  MyClass::Sparking(settings_.sparkle, kVoices);
  settings_.comb->runAction(
      Sequence::create({MoveTo::create(kCombAwayTime, kCombAway), CallFunc::create([this] {
                          Animations::changetexture(settings_.hairs, settings_.tidyHairs);
                          playSoundEffect(kDoneSound);
                          settings_.comb->setVisible(false);
                          settings_.neatHairs->setVisible(false);
                          // The award ends each pop-out, so it pays once a node.
                          (*stage_)->closeAndPay();
                        })}));
}
