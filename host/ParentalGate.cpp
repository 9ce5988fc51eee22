/*
 * Asks a sum and calls passed_ only when the right answer is picked. The constructor settles the
 * whole question from the seed, so the same seed repeats it. Drawing and touches then share the
 * same button areas, and the first button released closes the card.
 */
#include "host/ParentalGate.h"

#include <algorithm>
#include <random>

#include "host/CardFrame.h"
#include "host/CardLayout.h"
#include "host/CardPainter.h"

using namespace cardLayout;

namespace {
constexpr double kAnswerY = 470;
constexpr double kAnswerSize = 130;
// Centres of squares 130 wide: the first spans 85 to 215 and the second starts at 255, which
// leaves 40 between them.
constexpr double kAnswerX[3] = {150, 320, 490};
}  // namespace

ParentalGate::ParentalGate(Passed passed, std::uint32_t seed)
    : passed_(std::move(passed)), cancel_{kWideButton} {
  std::mt19937 rng(seed);
  // The sum lies between 8 and 18 and a wrong answer is 1 to 3 away, so no answer falls below 5.
  std::uniform_int_distribution<int> term(4, 9), offset(1, 3), sign(0, 1);
  a_ = term(rng);
  b_ = term(rng);
  int right = a_ + b_;
  answers_ = {right, 0, 0};
  // `i` moves on only when the number is new: for 5 + 7, a second 11 is drawn again.
  for (std::size_t i = 1; i < 3;) {
    int wrong = right + (sign(rng) ? offset(rng) : -offset(rng));
    if (std::find(answers_.begin(), answers_.begin() + static_cast<long>(i), wrong) ==
        answers_.begin() + static_cast<long>(i))
      answers_[i++] = wrong;
  }
  std::shuffle(answers_.begin(), answers_.end(), rng);
  for (std::size_t i = 0; i < 3; ++i)
    buttons_[i].area = {kAnswerX[i] - kAnswerSize / 2, kAnswerY - kAnswerSize / 2, kAnswerSize, kAnswerSize};
}

std::string ParentalGate::question() const {
  return "What is " + std::to_string(a_) + " + " + std::to_string(b_) + "?";
}

void ParentalGate::draw(CardPainter& paint) const {
  cardFrame::panel(paint, "Ask a grown-up", 52);
  paint.text(question(), {320, 640}, 50, kInk);
  for (std::size_t i = 0; i < 3; ++i) {
    paint.rounded(buttons_[i].area, 28, kButton);
    paint.text(std::to_string(answers_[i]), buttons_[i].area.center(), 60, kWhiteInk);
  }
  paint.rounded(kWideButton, 60, kButtonDark);
  paint.text("Cancel", kWideButton.center(), 50, kWhiteInk);
}

void ParentalGate::touchDown(eng::Vec2 p) {
  for (auto& b : buttons_) b.down(p);
  cancel_.down(p);
}

void ParentalGate::touchUp(eng::Vec2 p) {
  if (cancel_.up(p)) {
    closed_ = true;
    return;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (!buttons_[i].up(p)) continue;
    // Closed before the callback runs, so the callback already finds isClosed() true.
    closed_ = true;
    if (answers_[i] == rightAnswer() && passed_) passed_();
    return;
  }
}
