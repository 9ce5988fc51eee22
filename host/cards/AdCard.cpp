/*
 * Paints a placeholder panel and closes it when a touch both begins and ends on either of its two
 * buttons.
 */
#include "host/cards/AdCard.h"

#include "host/cards/CardFrame.h"
#include "host/cards/CardLayout.h"
#include "host/cards/CardPainter.h"

using namespace cardLayout;

AdCard::AdCard(std::string slot) : slot_(std::move(slot)), close_{kCloseArea}, wide_{kWideButton} {}

void AdCard::draw(CardPainter& paint) const {
  cardFrame::panel(paint, "Stand-in ad", 56);
  paint.text("An advert would show here", {320, 640}, 30, kInk);
  paint.text("(slot \"" + slot_ + "\")", {320, 590}, 26, kInk);
  paint.text("The game waits underneath.", {320, 500}, 26, kInk);
  cardFrame::closeButton(paint);
  paint.rounded(kWideButton, 60, kButton);
  paint.text("Close", kWideButton.center(), 50, kWhiteInk);
}

void AdCard::touchDown(eng::Vec2 p) {
  close_.down(p);
  wide_.down(p);
}

void AdCard::touchUp(eng::Vec2 p) {
  // Both buttons are asked before the test, because up() also disarms: inside one || expression
  // the second would stay armed whenever the first fired.
  bool a = close_.up(p);
  bool b = wide_.up(p);
  if (a || b) closed_ = true;
}
