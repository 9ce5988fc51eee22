#pragma once

#include <functional>

#include "host/cards/CardButton.h"
#include "host/cards/HostCard.h"

// The stand-in for a rewarded video: a card with a countdown. Watched to the end it reports
// `watched` true and closes by itself; its close button (or the back key) leaves early, reporting false.
class RewardCard : public HostCard {
 public:
  using Done = std::function<void(bool watched)>;
  static constexpr double kSeconds = 5;

  explicit RewardCard(Done done, double seconds = kSeconds);

  void draw(CardPainter& paint) const override;
  void touchDown(eng::Vec2 p) override { close_.down(p); }
  void touchUp(eng::Vec2 p) override;
  void back() override { finish(false); }
  void advance(double seconds) override;
  bool isClosed() const override { return closed_; }
  double remaining() const { return remaining_; }

 private:
  void finish(bool watched);

  Done done_;
  double length_;
  double remaining_;
  CardButton close_;
  bool closed_ = false;
};
