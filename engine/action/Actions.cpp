/*
 * Turns progress and frame time into changes on the target node, and chains, overlaps or repeats
 * other actions. The To actions note the node's state in begin and interpolate from it, while
 * MoveBy and RotateBy add each step's share. The composites step private copies of shared child
 * descriptions and hand back the time left over; a negative result means still running. Before
 * running a child they compare the node's action epoch with the one read on entry, and stop there
 * if it has changed.
 */
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

void MoveTo::begin() { from_ = target_->position(); }
void MoveTo::update(double t) { target_->setPosition(from_ + (to_ - from_) * t); }

void MoveBy::update(double t) {
  // Adds only this step's share, so other motions on the node at the same time add up with it.
  target_->setPosition(target_->position() + delta_ * (t - done_));
  // Going from t 0.25 to 0.75 adds half of delta_; the shares sum to the whole once t reaches 1.
  done_ = t;
}

void ScaleTo::begin() {
  fromX_ = target_->scaleX();
  fromY_ = target_->scaleY();
}
void ScaleTo::update(double t) {
  target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

void RotateTo::begin() {
  // fmod drops whole turns but keeps the sign. From 350 to 10 the raw difference is -340, so 360
  // is added and the node turns by 20, ending at 370 rather than 10.
  from_ = std::fmod(target_->rotation(), 360.0);
  double to = std::fmod(to_, 360.0);
  delta_ = to - from_;
  if (delta_ > 180) delta_ -= 360;
  if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(double t) { target_->setRotation(from_ + delta_ * t); }

void RotateBy::update(double t) {
  target_->setRotation(target_->rotation() + delta_ * (t - done_));
  done_ = t;
}

void FadeTo::begin() { from_ = target_->opacity(); }
void FadeTo::update(double t) {
  // Rounds to the nearest whole opacity, halves away from zero: 255 to 0 at t 0.5 is 127.5, which
  // gives 128.
  target_->setOpacity(static_cast<int>(std::lround(from_ + (to_ - from_) * t)));
}

void Show::perform() { target_->setVisible(true); }
void Hide::perform() { target_->setVisible(false); }

namespace {
// A body that ended leaves its copy ready for the next pass.
Action& reached(std::unique_ptr<Action>& slot, const ActionPtr& description, Node* target) {
  // The target is set only when the copy is made; a later change of target has to come through the
  // owner's setTarget.
  if (!slot) {
    slot = description->clone();
    slot->setTarget(target);
  }
  return *slot;
}
}  // namespace

Sequence::Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
  std::erase(steps_, nullptr);
  for (const auto& s : steps_) duration_ += s->duration();
}

double Sequence::step(double dt) {
  if (running_.size() != steps_.size()) running_.resize(steps_.size());
  const std::uint64_t epoch = target_->actionEpoch();
  while (index_ < steps_.size()) {
    if (target_->actionEpoch() != epoch) return -1;  // stopped by one of its own call-backs
    double left = reached(running_[index_], steps_[index_], target_).step(dt);
    if (left < 0) return -1;
    ++index_;
    // With 0.5 s to spend and 0.2 s left in this step, the next one starts with 0.3 s.
    dt = left;
  }
  return dt;
}

void Sequence::reset() {
  for (auto& r : running_)
    if (r) r->reset();
  index_ = 0;
}

void Sequence::setTarget(Node* target) {
  target_ = target;
  for (auto& r : running_)
    if (r) r->setTarget(target);
}

Spawn::Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
  std::erase(parts_, nullptr);
  for (const auto& p : parts_) duration_ = std::max(duration_, p->duration());
}

double Spawn::step(double dt) {
  // All parts begin together, so all are copied on the first step, not one by one as in Sequence.
  if (running_.empty() && !parts_.empty()) {
    for (const auto& p : parts_) {
      running_.push_back(p->clone());
      running_.back()->setTarget(target_);
    }
    done_.assign(parts_.size(), false);
  }
  bool all = true;
  double left = dt;
  const std::uint64_t epoch = target_->actionEpoch();
  for (std::size_t i = 0; i < running_.size(); ++i) {
    if (target_->actionEpoch() != epoch) return -1;
    if (done_[i]) continue;
    double l = running_[i]->step(dt);
    if (l < 0) {
      all = false;
    } else {
      done_[i] = true;
      // Parts that ended in earlier frames are skipped, so this is what the last to finish left
      // over, or the smallest remainder when several finish now.
      left = std::min(left, l);
    }
  }
  return all ? left : -1;
}

void Spawn::reset() {
  for (auto& r : running_) r->reset();
  std::fill(done_.begin(), done_.end(), false);
}

void Spawn::setTarget(Node* target) {
  target_ = target;
  for (auto& r : running_) r->setTarget(target);
}

Repeat::Repeat(ActionPtr inner, int times)
    : inner_(std::move(inner)), times_(inner_ && times > 0 ? times : 0) {
  if (inner_) duration_ = inner_->duration() * times_;
}

double Repeat::step(double dt) {
  const std::uint64_t epoch = target_->actionEpoch();
  while (pass_ < times_) {
    if (target_->actionEpoch() != epoch) return -1;
    Action& body = reached(current_, inner_, target_);
    double left = body.step(dt);
    if (left < 0) return -1;
    ++pass_;
    // The same copy serves the next pass, so it must forget this one first.
    body.reset();
    dt = left;
  }
  return dt;
}

void Repeat::reset() {
  if (current_) current_->reset();
  pass_ = 0;
}

void Repeat::setTarget(Node* target) {
  target_ = target;
  if (current_) current_->setTarget(target);
}

RepeatForever::RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {
  instant_ = !inner_ || inner_->duration() <= 1e-9;
}

double RepeatForever::step(double dt) {
  if (!inner_) return -1;
  // A zero-length body would loop without end inside one frame: it runs once per frame instead.
  const std::uint64_t epoch = target_->actionEpoch();
  for (;;) {
    if (target_->actionEpoch() != epoch) return -1;
    Action& body = reached(current_, inner_, target_);
    double left = body.step(dt);
    if (left < 0) return -1;
    body.reset();
    if (instant_ || left >= dt) return -1;  // a pass that used no time waits for the next frame
    // Carrying the remainder keeps the period: a 0.3 s body given 0.7 s ends two passes and puts
    // 0.1 s into the third.
    dt = left;
  }
}

}  // namespace eng
