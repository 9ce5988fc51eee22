#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "host/cards/CardButton.h"
#include "host/cards/HostCard.h"

// A grown-up's question before the game sends anyone out of it (to a store page): a two-digit number
// times a one-digit number, the answer typed on a number pad and checked with OK. A right answer
// shows "Right!" and passes a moment later; a wrong one says so, clears the answer and asks a new
// question. The close button or the back key opens nothing.
class ParentalGate : public HostCard {
 public:
  // Called once: true when the question was answered right, false when it was left (also when the
  // card goes away unanswered).
  using Answered = std::function<void(bool passed)>;
  enum class Feedback { None, Wrong, Right };

  static constexpr double kRightPause = 0.6;  // seconds "Right!" shows before the page opens
  static constexpr std::size_t kMaxDigits = 3;

  // `rightWords` say what a right answer does.
  ParentalGate(Answered answered, std::uint32_t seed, std::string rightWords = "Right! Opening the page");
  ~ParentalGate() override;
  ParentalGate(const ParentalGate&) = delete;
  ParentalGate& operator=(const ParentalGate&) = delete;

  void draw(CardPainter& paint) const override;
  void touchDown(eng::Vec2 p) override;
  void touchUp(eng::Vec2 p) override;
  void back() override { leave(false); }
  void advance(double seconds) override;
  bool isClosed() const override { return closed_; }

  std::string question() const;
  int rightAnswer() const { return a_ * b_; }
  int firstTerm() const { return a_; }
  int secondTerm() const { return b_; }
  const std::string& entry() const { return entry_; }
  Feedback feedback() const { return feedback_; }
  eng::Rect digitArea(int digit) const { return digits_[static_cast<std::size_t>(digit)].area; }
  eng::Rect deleteArea() const { return delete_.area; }
  eng::Rect okArea() const { return ok_.area; }
  eng::Rect cancelArea() const { return cancel_.area; }

 private:
  void ask();
  void check();
  void leave(bool passed);

  Answered answered_;
  std::string rightWords_;
  std::mt19937 rng_;
  int a_ = 0, b_ = 0;
  std::string entry_;
  Feedback feedback_ = Feedback::None;
  double rightFor_ = 0;
  std::array<CardButton, 10> digits_;
  CardButton delete_, ok_, cancel_;
  bool closed_ = false;
};
