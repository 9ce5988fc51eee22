#include "scenes/levels/kit/StuckHint.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

constexpr double kTick = 0.1;
// The fingertip is the anchor; the hand rests a little below and right of the control and dips onto it.
const Vec2 kTip{0.3, 0.95};
const Vec2 kRest{18, -22};
constexpr double kGlide = 0.6;
constexpr double kDip = 0.15;
constexpr double kDipScale = 0.88;
constexpr double kDipShare = 0.6;
constexpr int kTapsPerTurn = 2;
// A control that wobbles stays where it is; one that moved further is followed.
constexpr double kFollowDistance = 24;

}  // namespace

void StuckHint::attach(Node* layer, Target target) { attach(layer, std::move(target), Settings{}); }

void StuckHint::attach(Node* layer, Target target, Settings settings) {
  settings_ = settings;
  target_ = std::move(target);
  hand_ = layer->add(Sprite::create(kPicture), settings_.z);
  hand_->setName("stuckHint");
  hand_->setAnchorPoint(kTip);
  hand_->setVisible(false);
  hand_->setOpacity(0);
  hand_->schedule([this](double dt) { tick(dt); }, kTick, "stuckHint");
}

Vec2 StuckHint::centreOf(const Node* node) {
  const Vec2 c = node->boundingBox().center();
  return node->parent() ? node->parent()->convertToWorldSpace(c) : c;
}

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

void StuckHint::tick(double dt) {
  if (suspended_) return;
  const std::optional<Vec2> target = target_ ? target_() : std::nullopt;
  if (!target) {
    hide();
    return;
  }
  if (showing_) {
    if ((*target - at_).length() > kFollowDistance) show(*target, "move");
    return;
  }
  idleFor_ += dt;
  if (idleFor_ >= settings_.idle) show(*target, "show");
}

void StuckHint::show(Vec2 at, const char* op) {
  const bool coming = !showing_;
  showing_ = true;
  at_ = at;
  hand_->stopAllActions();
  hand_->setVisible(true);
  hand_->setScale(1);
  const Vec2 rest = at + kRest;
  // It comes in from below the control; later it glides from where it is.
  if (coming) hand_->setPosition(rest + Vec2{60, -120});
  const Vec2 dip = -kRest * kDipShare;
  std::vector<ActionPtr> turn;
  for (int i = 0; i < kTapsPerTurn; ++i) {
    turn.push_back(Spawn::create({MoveBy::create(kDip, dip), ScaleTo::create(kDip, kDipScale)}));
    turn.push_back(Spawn::create({MoveBy::create(kDip, -dip), ScaleTo::create(kDip, 1)}));
  }
  turn.push_back(DelayTime::create(settings_.tapEvery - kTapsPerTurn * 2 * kDip));
  hand_->runAction(
      Sequence::create({Spawn::create({MoveTo::create(kGlide, rest), FadeTo::create(kGlide, 255)}),
                        RepeatForever::create(Sequence::create(std::move(turn)))}));
  hand_->engineContext().log().emit("hint", {{"op", std::string(op)}, {"x", at.x}, {"y", at.y}});
}

void StuckHint::hide() {
  if (!showing_) return;
  showing_ = false;
  hand_->stopAllActions();
  hand_->setVisible(false);
  hand_->setOpacity(0);
  hand_->engineContext().log().emit("hint", {{"op", std::string("hide")}, {"x", at_.x}, {"y", at_.y}});
}
