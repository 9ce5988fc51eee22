#pragma once

#include "engine/core/Vec2.h"

class CardPainter;

// Something the host shows over the game (a stand-in ad, a stand-in video, a grown-up's question)
// while the game's frame loop is stopped. Everything is in canvas points; time is the host's clock.
class HostCard {
 public:
  virtual ~HostCard() = default;
  virtual void draw(CardPainter& paint) const = 0;
  virtual void touchDown(eng::Vec2 p) = 0;
  virtual void touchUp(eng::Vec2 p) = 0;
  // The back key: every card can be left with it.
  virtual void back() = 0;
  virtual void advance(double /*seconds*/) {}
  virtual bool isClosed() const = 0;
};
