/*
 * Runs a number-pad card that asks for a product and reports the outcome through one callback. A
 * touch arms a button on the way down and fires it on the way up; digits build up entry_, and OK
 * compares it with the product. A wrong answer clears the entry and draws new terms, while a right
 * one only sets feedback_ and lets advance() close the card after the pause. The close button, the
 * back key, that pause and the destructor all end in leave(), which keeps the callback to a single
 * call.
 */
#include "host/cards/ParentalGate.h"

#include "host/cards/CardFrame.h"
#include "host/cards/CardLayout.h"
#include "host/cards/CardPainter.h"

using namespace cardLayout;

namespace {
constexpr double kQuestionY = 672;
constexpr double kQuestionSize = 46;
constexpr eng::Rect kEntryBox{210, 562, 220, 76};
constexpr double kEntrySize = 56;
constexpr double kFeedbackY = 524;
constexpr double kFeedbackSize = 32;
// Digits 1 to 5, then 6 to 9 and 0, in two rows of five keys; Delete and OK below them.
constexpr double kKeyWidth = 88;
constexpr double kKeyHeight = 76;
constexpr double kKeyStep = 100;
constexpr double kKeyRowY[2] = {455, 365};
constexpr eng::Rect kDeleteKey{110, 238, 200, 76};
constexpr eng::Rect kOkKey{330, 238, 200, 76};
constexpr double kKeySize = 46;
// A two-digit number times a one-digit one: beyond what the game's players can reckon.
constexpr int kFirstTerm[2] = {12, 29};
// The products run from 12 x 3 = 36 to 29 x 9 = 261, so an answer fits in kMaxDigits; wider ranges
// could outgrow it.
constexpr int kSecondTerm[2] = {3, 9};
constexpr eng::Color3B kWrongInk{200, 30, 40};
constexpr eng::Color3B kRightInk{30, 140, 60};
constexpr eng::Color4B kEntryColour{255, 255, 255, 255};
constexpr eng::Color4B kRightColour{210, 245, 215, 255};
}  // namespace

ParentalGate::ParentalGate(Answered answered, std::uint32_t seed, std::string rightWords)
    : answered_(std::move(answered)),
      rightWords_(std::move(rightWords)),
      rng_(seed),
      delete_{kDeleteKey},
      ok_{kOkKey},
      cancel_{kCloseArea} {
  for (std::size_t i = 0; i < 10; ++i) {
    std::size_t key = i == 0 ? 9 : i - 1;  // 0 is the last key
    // Columns are centred on x = 320: digit 7 has key 6, which is column 1 of the second row, so
    // its centre is at x = 220, y = 365.
    double x = 320 + (double(key % 5) - 2) * kKeyStep;
    digits_[i].area = {x - kKeyWidth / 2, kKeyRowY[key / 5] - kKeyHeight / 2, kKeyWidth, kKeyHeight};
  }
  ask();
}

ParentalGate::~ParentalGate() { leave(false); }

void ParentalGate::ask() {
  std::uniform_int_distribution<int> first(kFirstTerm[0], kFirstTerm[1]),
      second(kSecondTerm[0], kSecondTerm[1]);
  a_ = first(rng_);
  b_ = second(rng_);
}

std::string ParentalGate::question() const {
  return "What is " + std::to_string(a_) + " times " + std::to_string(b_) + "?";
}

void ParentalGate::draw(CardPainter& paint) const {
  cardFrame::panel(paint, "Ask a grown-up", 52);
  cardFrame::closeButton(paint);
  paint.text(question(), {320, kQuestionY}, kQuestionSize, kInk);
  paint.rounded(kEntryBox, 20, feedback_ == Feedback::Right ? kRightColour : kEntryColour);
  paint.text(entry_, kEntryBox.center(), kEntrySize, kInk);
  if (feedback_ == Feedback::Wrong)
    paint.text("Not right: try this one", {320, kFeedbackY}, kFeedbackSize, kWrongInk);
  else if (feedback_ == Feedback::Right)
    paint.text(rightWords_, {320, kFeedbackY}, kFeedbackSize, kRightInk);
  for (std::size_t i = 0; i < 10; ++i) {
    paint.rounded(digits_[i].area, 20, kButton);
    paint.text(std::to_string(i), digits_[i].area.center(), kKeySize, kWhiteInk);
  }
  paint.rounded(kDeleteKey, 38, kButtonDark);
  paint.text("Delete", kDeleteKey.center(), 40, kWhiteInk);
  paint.rounded(kOkKey, 38, kButtonDark);
  paint.text("OK", kOkKey.center(), 40, kWhiteInk);
}

void ParentalGate::touchDown(eng::Vec2 p) {
  for (auto& d : digits_) d.down(p);
  delete_.down(p);
  ok_.down(p);
  cancel_.down(p);
}

void ParentalGate::touchUp(eng::Vec2 p) {
  // Tested before the feedback, so closing during the pause after a right answer still reports
  // false.
  if (cancel_.up(p)) {
    leave(false);
    return;
  }
  // Once right, the page opens by itself.
  if (feedback_ == Feedback::Right) return;
  for (std::size_t i = 0; i < 10; ++i) {
    if (!digits_[i].up(p)) continue;
    if (feedback_ == Feedback::Wrong) feedback_ = Feedback::None;
    // A leading zero is refused, and the length limit keeps std::stoi in check() from overflowing.
    if (entry_.size() < kMaxDigits && !(entry_.empty() && i == 0)) entry_ += char('0' + i);
    return;
  }
  if (delete_.up(p) && !entry_.empty()) entry_.pop_back();
  if (ok_.up(p)) check();
}

void ParentalGate::check() {
  if (entry_.empty()) return;
  if (std::stoi(entry_) == rightAnswer()) {
    feedback_ = Feedback::Right;
    return;
  }
  feedback_ = Feedback::Wrong;
  entry_.clear();
  ask();
}

void ParentalGate::advance(double seconds) {
  if (closed_ || feedback_ != Feedback::Right) return;
  rightFor_ += seconds;
  // Summed frame times can fall a hair short of the pause; the tolerance saves waiting another
  // frame.
  if (rightFor_ >= kRightPause - 1e-7) leave(true);
}

void ParentalGate::leave(bool passed) {
  if (closed_) return;
  // Set before the callback runs, so a nested leave() or the later destructor does nothing more.
  closed_ = true;
  if (Answered a = std::move(answered_)) a(passed);
}
