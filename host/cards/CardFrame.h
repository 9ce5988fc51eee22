#pragma once

#include <string>

#include "host/cards/CardLayout.h"
#include "host/cards/CardPainter.h"

// The parts every host card draws alike: the dimmed game, the panel with its marked title band,
// and the big round close button.
namespace cardFrame {

inline void panel(CardPainter& paint, const std::string& title, double titleSize) {
  using namespace cardLayout;
  paint.dim(kDim);
  paint.rounded(kPanel, 36, kPanelColour);
  paint.rect({kPanel.minX(), kTitleY - 50, kPanel.size.width, 100}, kBand);
  paint.text(title, {320, kTitleY}, titleSize, kInk);
}

inline void closeButton(CardPainter& paint) {
  using namespace cardLayout;
  paint.disc(kCloseCentre, kCloseRadius + 6, kButtonDark);
  paint.disc(kCloseCentre, kCloseRadius, kButton);
  paint.text("X", kCloseCentre, 60, kWhiteInk);
}

}  // namespace cardFrame
