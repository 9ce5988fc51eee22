#pragma once

#include <string>

#include "host/cards/CardButton.h"
#include "host/cards/HostCard.h"

// The stand-in for an interstitial: a card marked "Stand-in ad" over the game, with a big close
// button that works at once (no ad a child cannot close), and a second one along the bottom.
class AdCard : public HostCard {
 public:
  explicit AdCard(std::string slot);

  void draw(CardPainter& paint) const override;
  void touchDown(eng::Vec2 p) override;
  void touchUp(eng::Vec2 p) override;
  void back() override { closed_ = true; }
  bool isClosed() const override { return closed_; }

 private:
  std::string slot_;
  CardButton close_;
  CardButton wide_;
  bool closed_ = false;
};
