/*
 * Counts down in advance() and reports true at zero; the close button or back reports false first,
 * and whichever comes first closes the card.
 */
#include "host/cards/RewardCard.h"

#include <cmath>
#include <string>

#include "host/cards/CardFrame.h"
#include "host/cards/CardLayout.h"
#include "host/cards/CardPainter.h"

using namespace cardLayout;

namespace {
constexpr eng::Rect kBarArea{110, 420, 420, 40};
}  // namespace

RewardCard::RewardCard(Done done, double seconds)
    : done_(std::move(done)), length_(seconds), remaining_(seconds), close_{kCloseArea} {}

void RewardCard::draw(CardPainter& paint) const {
  cardFrame::panel(paint, "Stand-in video", 52);
  paint.text("Watch to the end for 50 coins", {320, 650}, 30, kInk);
  // Rounded up, so 0.2 s left still reads 1 and 0 appears only at the end.
  paint.text(std::to_string(static_cast<int>(std::ceil(remaining_))), {320, 540}, 110, kInk);
  paint.rect(kBarArea, kBarBack);
  // With 2 of 5 seconds left this is 0.6, a bar 252 of 420 points wide. A length of zero or less
  // counts as full and avoids the division.
  double done = length_ > 0 ? 1 - remaining_ / length_ : 1;
  paint.rect({kBarArea.minX(), kBarArea.minY(), kBarArea.size.width * done, kBarArea.size.height}, kBar);
  cardFrame::closeButton(paint);
  paint.text("Closing early gives no coins", {320, 330}, 26, kInk);
}

void RewardCard::touchUp(eng::Vec2 p) {
  if (close_.up(p)) finish(false);
}

void RewardCard::advance(double seconds) {
  if (closed_) return;
  remaining_ -= seconds;
  // Game steps add up 1/60 s at a time; a hair short of the end counts as the end.
  if (remaining_ <= 1e-7) {
    // The last step may overshoot; zero keeps the bar inside its track.
    remaining_ = 0;
    finish(true);
  }
}

void RewardCard::finish(bool watched) {
  if (closed_) return;
  closed_ = true;
  if (done_) done_(watched);
}
