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
  target_->setOpacity(static_cast<int>(std::lround(from_ + (to_ - from_) * t)));
}

void Show::perform() { target_->setVisible(true); }
void Hide::perform() { target_->setVisible(false); }

Sequence::Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) { std::erase(steps_, nullptr); }

double Sequence::duration() const {
  double d = 0;
  for (const auto& s : steps_) d += s->duration();
  return d;
}

double Sequence::step(double dt) {
  const std::uint64_t epoch = target_->actionEpoch();
  while (index_ < steps_.size()) {
    if (target_->actionEpoch() != epoch) return -1;  // stopped by one of its own call-backs
    if (!current_) {
      current_ = steps_[index_]->clone();
      current_->setTarget(target_);
    }
    double left = current_->step(dt);
    if (left < 0) return -1;
    current_.reset();
    ++index_;
    dt = left;
  }
  return dt;
}

Spawn::Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) { std::erase(parts_, nullptr); }

double Spawn::duration() const {
  double d = 0;
  for (const auto& p : parts_) d = std::max(d, p->duration());
  return d;
}

double Spawn::step(double dt) {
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
      left = std::min(left, l);
    }
  }
  return all ? left : -1;
}

double RepeatForever::step(double dt) {
  // A zero-length body would loop without end inside one frame: it runs once per frame instead.
  const bool instant = inner_->duration() <= 1e-9;
  const std::uint64_t epoch = target_->actionEpoch();
  for (;;) {
    if (target_->actionEpoch() != epoch) return -1;
    if (!current_) {
      current_ = inner_->clone();
      current_->setTarget(target_);
    }
    double left = current_->step(dt);
    if (left < 0) return -1;
    current_.reset();
    if (instant || left >= dt) return -1;  // a pass that used no time waits for the next frame
    dt = left;
  }
}

}  // namespace eng
