#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "scenes/levels/kit/Stage.h"
#include "scenes/levels/kit/TouchTable.h"

// A level's stages in the order it declares them, the busy flag they share (set while something
// opens, moves or plays out, so one touch starts at most one thing) and the touch rules they make.
class Stages {
 public:
  explicit Stages(std::function<void(int)> award) : award_(std::move(award)) {}
  Stages(const Stages&) = delete;
  Stages& operator=(const Stages&) = delete;

  // Adds the stage and its touch rules after those already added.
  Stage& add(Stage::Settings settings);
  // A rule of the level's own, after those already added.
  void addRule(TouchRule rule) { touches_.add(std::move(rule)); }
  void began(eng::Vec2 p) { lastActed_ = !touches_.began(p).empty(); }
  // A move and a lift of the finger, for the stage whose tool is carried.
  void moved(eng::Vec2 p);
  void released();
  // Whether a rule acted on the last touch-began.
  bool lastActed() const { return lastActed_; }

  // Null for a name no stage has.
  const Stage* find(std::string_view name) const;
  bool busy() const { return busy_; }
  void hold() { busy_ = true; }
  void free() { busy_ = false; }
  bool* busyFlag() { return &busy_; }
  // A stage's tool is taken.
  bool carrying() const;
  // Another stage's close-up is on screen over this one's things.
  bool closeUpOver(const Stage& stage) const;
  // What leads on: carrying a taken tool where it goes, else (unless busy) the first stage's next
  // control in the order they were added.
  std::optional<Lead> lead(const eng::Rect& reach) const;
  // Called each time a stage opens (for the stuck hint: something new to do).
  void onShown(std::function<void()> shown) { shown_ = std::move(shown); }
  void shown() const {
    if (shown_) shown_();
  }

 private:
  std::function<void(int)> award_;
  std::function<void()> shown_;
  bool busy_ = false;
  bool lastActed_ = false;
  TouchTable touches_{&busy_};
  std::deque<Stage> stages_;
};
