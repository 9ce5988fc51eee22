#pragma once

#include <limits>
#include <memory>

namespace eng {

class Node;
class Action;

// Actions are built as shared, immutable descriptions; running one on a node runs a fresh copy, so one
// description (a call-back, say) may sit in several sequences and runs once at the end of each.
using ActionPtr = std::shared_ptr<const Action>;

// Something that happens to a node over game time.
class Action {
 public:
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  virtual ~Action() = default;
  virtual std::unique_ptr<Action> clone() const = 0;
  virtual double duration() const = 0;

  // Advances the action by dt seconds. Returns the part of dt it did not use once it has finished
  // (0 or more), or a negative number while it still runs. The first call starts it on the target.
  virtual double step(double dt) = 0;
  // Back to how it was before its first step, so a repeating action runs its body again without a copy.
  virtual void reset() = 0;

  virtual void setTarget(Node* target) { target_ = target; }
  Node* target() const { return target_; }

 protected:
  Node* target_ = nullptr;
};

// An action with a length: it maps elapsed time to progress 0..1 (linear).
class IntervalAction : public Action {
 public:
  explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
  double duration() const override { return duration_; }
  double step(double dt) override;
  void reset() override {
    elapsed_ = 0;
    started_ = done_ = false;
  }

 protected:
  virtual void begin() {}
  virtual void update(double progress) = 0;

 private:
  double duration_;
  double elapsed_ = 0;
  bool started_ = false;
  bool done_ = false;
};

// An action that happens at once, in the frame where it is reached.
class InstantAction : public Action {
 public:
  double duration() const override { return 0; }
  double step(double dt) override {
    if (!done_) {
      done_ = true;
      perform();
    }
    return dt;
  }
  void reset() override { done_ = false; }

 protected:
  virtual void perform() = 0;

 private:
  bool done_ = false;
};

}  // namespace eng
