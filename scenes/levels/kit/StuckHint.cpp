#include "scenes/levels/kit/StuckHint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "defs/Layout.h"
#include "effects/speakInstruction.h"
#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "scenes/levels/kit/HitArea.h"

using namespace eng;

namespace {

constexpr double kTick = 0.1;
// The fingertip is the anchor; the hand rests a little below and right of the control and dips onto it.
const Vec2 kTip{0.3, 0.95};
const Vec2 kRest{18, -22};
const Vec2 kComeFrom{60, -120};
constexpr double kGlide = 0.6;
constexpr double kDip = 0.15;
constexpr double kDipScale = 0.88;
constexpr double kDipShare = 0.6;
constexpr int kTapsPerTurn = 2;
// A control that wobbles stays where it is; one that moved further is followed.
constexpr double kFollowDistance = 24;

}  // namespace

StuckHint::~StuckHint() {
  // The screen was popped or replaced with the hand up; not when the whole game closes.
  if (showing_ && Engine::isAlive(engine_) && !engine_->closing()) hide();
}

void StuckHint::attach(Node* layer, Target target) { attach(layer, std::move(target), Settings{}); }

void StuckHint::attach(Node* layer, Target target, Settings settings) {
  settings_ = settings;
  target_ = std::move(target);
  layer_ = layer;
  hand_ = layer->add(Sprite::create(kPicture), settings_.z);
  hand_->setName("stuckHint");
  engine_ = &engineOf(*hand_);
  hand_->setAnchorPoint(kTip);
  hand_->setVisible(false);
  hand_->setOpacity(0);
  // Moved by hand each frame rather than by actions, so a showing hint allocates nothing.
  hand_->schedule([this](double dt) { frame(dt); }, 0, "stuckHint");
}

Vec2 StuckHint::centreOf(const Node* node) { return HitArea::canvasCentre(node); }

void StuckHint::progress() {
  idleFor_ = 0;
  hide();
}

void StuckHint::suspend(bool on) {
  if (on == suspended_) return;
  suspended_ = on;
  idleFor_ = 0;
  if (on) hide();
}

bool StuckHint::onTop() const { return hand_->scene() == engineOf(*hand_).director().runningScene(); }

void StuckHint::frame(double dt) {
  // A screen covered or on its way out shows no hand, and its idle clock stands.
  if (!onTop()) {
    hide();
    idleFor_ = 0;
    sinceTick_ = 0;
    return;
  }
  sinceTick_ += dt;
  if (sinceTick_ + 1e-9 >= kTick) {
    tick(sinceTick_);
    sinceTick_ = 0;
  }
  if (showing_) animate(dt);
}

void StuckHint::tick(double dt) {
  const bool asked = settings_.suspendWhile && settings_.suspendWhile();
  if (asked != asked_) {
    asked_ = asked;
    idleFor_ = 0;
    if (asked) hide();
  }
  if (suspended_ || asked_) return;
  const std::optional<Vec2> target = target_ ? target_() : std::nullopt;
  if (!target) {
    if (settings_.idleWithoutTarget) idleFor_ += dt;
    hide();
    return;
  }
  if (showing_) {
    if ((*target - at_).length() > kFollowDistance) show(*target, "move");
    return;
  }
  idleFor_ += dt;
  if (idleFor_ < settings_.idle) return;
  show(*target, "show");
  if (const char* line = settings_.line ? settings_.line() : nullptr; line && said_.insert(line).second)
    speakInstruction(*layer_, line);
}

Vec2 StuckHint::onCanvas(Vec2 p) const {
  // The whole hand stays on the canvas: over a control by an edge it rests as close as that allows.
  const Size s = hand_->contentSize();
  const Vec2 canvas = kCanvasCentre * 2;
  return {std::clamp(p.x, kTip.x * s.width, canvas.x - (1 - kTip.x) * s.width),
          std::clamp(p.y, kTip.y * s.height, canvas.y - (1 - kTip.y) * s.height)};
}

void StuckHint::show(Vec2 at, const char* op) {
  // It comes in from below the control; later it glides on from where it is.
  from_ = showing_ ? hand_->position() : onCanvas(at + kRest + kComeFrom);
  fromOpacity_ = showing_ ? hand_->opacity() : 0;
  showing_ = true;
  at_ = at;
  gliding_ = 0;
  tapping_ = 0;
  hand_->setVisible(true);
  hand_->setPosition(from_);
  hand_->setScale(1);
  engineOf(*hand_).log().emit("hint", {{"op", std::string(op)}, {"x", at.x}, {"y", at.y}});
}

void StuckHint::animate(double dt) {
  const Vec2 rest = onCanvas(at_ + kRest);
  if (gliding_ < kGlide) {
    gliding_ = std::min(kGlide, gliding_ + dt);
    const double k = gliding_ / kGlide;
    hand_->setPosition(from_ + (rest - from_) * k);
    hand_->setOpacity(static_cast<int>(std::lround(fromOpacity_ + (255 - fromOpacity_) * k)));
    return;
  }
  // Two dips onto the control, then a rest, again and again.
  tapping_ = std::fmod(tapping_ + dt, settings_.tapEvery);
  double down = 0;
  if (tapping_ < kTapsPerTurn * 2 * kDip) {
    const double inTap = std::fmod(tapping_, 2 * kDip) / kDip;
    down = inTap < 1 ? inTap : 2 - inTap;
  }
  hand_->setPosition(onCanvas(rest - kRest * (kDipShare * down)));
  hand_->setScale(1 - (1 - kDipScale) * down);
}

void StuckHint::hide() {
  if (!showing_) return;
  showing_ = false;
  hand_->setVisible(false);
  hand_->setOpacity(0);
  engineOf(*hand_).log().emit("hint", {{"op", std::string("hide")}, {"x", at_.x}, {"y", at_.y}});
}
