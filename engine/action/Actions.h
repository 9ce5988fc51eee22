/*
 * Declares actions that serve both as shared descriptions and as the running copies made from
 * them. The create functions return a description; clone builds a new action from the constructor
 * arguments alone, so progress and noted start values are never carried over. Interval actions
 * supply begin and update, instant ones supply perform, and the composites override step, reset
 * and setTarget to pass them on to their children's copies. A composite's clone shares the child
 * descriptions and makes its own child copies only once it is stepped.
 */
#pragma once

// The action set: motion, scale, rotation, fades, delays, call-backs, visibility and composition.

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Vec2.h"

namespace eng {

// Writes an absolute position at each update, so it overrides what other motions did to the node
// before it in the same frame.
class MoveTo : public IntervalAction {
 public:
  MoveTo(double d, Vec2 to) : IntervalAction(d), to_(to) {}
  static ActionPtr create(double d, Vec2 to) { return std::make_shared<MoveTo>(d, to); }
  std::unique_ptr<Action> clone() const override { return std::make_unique<MoveTo>(duration(), to_); }

 protected:
  void begin() override;
  void update(double t) override;

 private:
  // from_ is read from the node in begin, so a description can be built before anyone knows where
  // the node will be.
  Vec2 to_, from_;
};

// Relative motion: several at once on one node add up, and the node ends displaced by exactly delta.
class MoveBy : public IntervalAction {
 public:
  MoveBy(double d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
  static ActionPtr create(double d, Vec2 delta) { return std::make_shared<MoveBy>(d, delta); }
  std::unique_ptr<Action> clone() const override { return std::make_unique<MoveBy>(duration(), delta_); }

 protected:
  // IntervalAction::reset does not touch done_, so it is cleared here. Left at 1 from an earlier
  // pass, it would make the next pass's first update move the node back by nearly all of delta_.
  void begin() override { done_ = 0; }
  void update(double t) override;

 private:
  Vec2 delta_;
  // Progress already applied to the node, 0..1.
  double done_ = 0;
};

class ScaleTo : public IntervalAction {
 public:
  ScaleTo(double d, double sx, double sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
  static ActionPtr create(double d, double s) { return std::make_shared<ScaleTo>(d, s, s); }
  static ActionPtr create(double d, double sx, double sy) { return std::make_shared<ScaleTo>(d, sx, sy); }
  std::unique_ptr<Action> clone() const override { return std::make_unique<ScaleTo>(duration(), toX_, toY_); }

 protected:
  void begin() override;
  void update(double t) override;

 private:
  // The 1s only fill the fields until begin reads the node's real scale.
  double toX_, toY_, fromX_ = 1, fromY_ = 1;
};

// Turns to an angle along the shorter way round.
class RotateTo : public IntervalAction {
 public:
  RotateTo(double d, double deg) : IntervalAction(d), to_(deg) {}
  static ActionPtr create(double d, double deg) { return std::make_shared<RotateTo>(d, deg); }
  std::unique_ptr<Action> clone() const override { return std::make_unique<RotateTo>(duration(), to_); }

 protected:
  void begin() override;
  void update(double t) override;

 private:
  // delta_ is the signed turn worked out in begin, as it depends on the node's rotation at that
  // moment.
  double to_, from_ = 0, delta_ = 0;
};

// Adds its turn in shares as MoveBy does, so it can go past a full circle: 720 degrees makes two
// turns.
class RotateBy : public IntervalAction {
 public:
  RotateBy(double d, double deg) : IntervalAction(d), delta_(deg) {}
  static ActionPtr create(double d, double deg) { return std::make_shared<RotateBy>(d, deg); }
  std::unique_ptr<Action> clone() const override { return std::make_unique<RotateBy>(duration(), delta_); }

 protected:
  // Cleared for the same reason as in MoveBy: a repeated pass must count its shares from 0.
  void begin() override { done_ = 0; }
  void update(double t) override;

 private:
  double delta_;
  double done_ = 0;
};

// Fades from whatever opacity the node has at the start, on a scale where 255 is full and 0 is
// none.
class FadeTo : public IntervalAction {
 public:
  FadeTo(double d, int opacity) : IntervalAction(d), to_(opacity) {}
  static ActionPtr create(double d, int opacity) { return std::make_shared<FadeTo>(d, opacity); }
  std::unique_ptr<Action> clone() const override { return std::make_unique<FadeTo>(duration(), to_); }

 protected:
  void begin() override;
  void update(double t) override;

 private:
  int to_, from_ = 255;
};

// A maker of FadeTo descriptions, not an action itself. It does not set the node to 0 first, so a
// node already at 255 shows no change.
struct FadeIn {
  static ActionPtr create(double d) { return FadeTo::create(d, 255); }
};
struct FadeOut {
  static ActionPtr create(double d) { return FadeTo::create(d, 0); }
};

// Changes nothing on the node; it only uses up time, which holds back the next step of a Sequence.
class DelayTime : public IntervalAction {
 public:
  explicit DelayTime(double d) : IntervalAction(d) {}
  static ActionPtr create(double d) { return std::make_shared<DelayTime>(d); }
  std::unique_ptr<Action> clone() const override { return std::make_unique<DelayTime>(duration()); }

 protected:
  void update(double) override {}
};

class CallFunc : public InstantAction {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  static ActionPtr create(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
  // Each running copy gets its own copy of the function and of what it captured by value. reset
  // keeps that copy, so state the function changes inside itself lasts from one repeat to the
  // next.
  std::unique_ptr<Action> clone() const override { return std::make_unique<CallFunc>(fn_); }

 protected:
  void perform() override {
    // An empty function is skipped, since calling one would throw.
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

class Show : public InstantAction {
 public:
  static ActionPtr create() { return std::make_shared<Show>(); }
  std::unique_ptr<Action> clone() const override { return std::make_unique<Show>(); }

 protected:
  void perform() override;
};

class Hide : public InstantAction {
 public:
  static ActionPtr create() { return std::make_shared<Hide>(); }
  std::unique_ptr<Action> clone() const override { return std::make_unique<Hide>(); }

 protected:
  void perform() override;
};

// One action after another; time left over by one goes on into the next within the same frame. A running
// copy makes each step's copy once, when it is first reached, and resets them when it runs again.
class Sequence : public Action {
 public:
  // Null entries are dropped, so a caller may pass null for a step it does not want. An empty
  // sequence has length 0 and finishes at once, returning all of its time.
  explicit Sequence(std::vector<ActionPtr> steps);
  static ActionPtr create(std::initializer_list<ActionPtr> steps) {
    return std::make_shared<Sequence>(std::vector<ActionPtr>(steps));
  }
  // For lists put together at run time; the overload above takes a braced list.
  static ActionPtr create(std::vector<ActionPtr> steps) {
    return std::make_shared<Sequence>(std::move(steps));
  }
  std::unique_ptr<Action> clone() const override { return std::make_unique<Sequence>(steps_); }
  double duration() const override { return duration_; }
  double step(double dt) override;
  void reset() override;
  void setTarget(Node* target) override;

 private:
  std::vector<ActionPtr> steps_;
  std::vector<std::unique_ptr<Action>> running_;  // one per step, made when the step is reached
  // The step now running; those before it have finished, and a value equal to the number of steps
  // means the whole sequence has.
  std::size_t index_ = 0;
  double duration_ = 0;
};

// Actions run together; done when the longest is.
class Spawn : public Action {
 public:
  // Drops null parts like Sequence, but its length is the longest part's, not the sum.
  explicit Spawn(std::vector<ActionPtr> parts);
  static ActionPtr create(std::initializer_list<ActionPtr> parts) {
    return std::make_shared<Spawn>(std::vector<ActionPtr>(parts));
  }
  std::unique_ptr<Action> clone() const override { return std::make_unique<Spawn>(parts_); }
  double duration() const override { return duration_; }
  double step(double dt) override;
  void reset() override;
  void setTarget(Node* target) override;

 private:
  std::vector<ActionPtr> parts_;
  std::vector<std::unique_ptr<Action>> running_;
  // Runs parallel to running_; a part marked here is not stepped again until reset.
  std::vector<bool> done_;
  double duration_ = 0;
};

// Its action a number of times over, one after another, as a sequence of that many copies would run.
class Repeat : public Action {
 public:
  // A null action or a count of 0 or less gives no passes, so the first step returns all of its
  // time.
  Repeat(ActionPtr inner, int times);
  static ActionPtr create(ActionPtr inner, int times) {
    return std::make_shared<Repeat>(std::move(inner), times);
  }
  std::unique_ptr<Action> clone() const override { return std::make_unique<Repeat>(inner_, times_); }
  double duration() const override { return duration_; }
  double step(double dt) override;
  void reset() override;
  void setTarget(Node* target) override;

 private:
  // Must stay declared before times_, whose initializer tests this member after the argument has
  // been moved into it.
  ActionPtr inner_;
  int times_;
  // Passes completed, from 0 to times_.
  int pass_ = 0;
  double duration_ = 0;
  std::unique_ptr<Action> current_;
};

// Repeats its action until the node's actions are stopped; keeps its period (no drift).
class RepeatForever : public Action {
 public:
  // A null action is accepted: it does nothing, yet counts as running until it is stopped.
  explicit RepeatForever(ActionPtr inner);
  static ActionPtr create(ActionPtr inner) { return std::make_shared<RepeatForever>(std::move(inner)); }
  std::unique_ptr<Action> clone() const override { return std::make_unique<RepeatForever>(inner_); }
  // Infinite length carries into a Sequence or Spawn that holds this one, and the steps after it
  // in a Sequence are never reached.
  double duration() const override { return kForever; }
  double step(double dt) override;
  void reset() override {
    if (current_) current_->reset();
  }
  void setTarget(Node* target) override {
    target_ = target;
    if (current_) current_->setTarget(target);
  }

 private:
  ActionPtr inner_;
  // Set once in the constructor; it limits such a body to one pass per step call.
  bool instant_ = true;  // a body of no length
  std::unique_ptr<Action> current_;
};

}  // namespace eng
