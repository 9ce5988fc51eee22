#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "host/CardButton.h"
#include "host/HostCard.h"

// A grown-up's question before the game sends anyone out of it (to a store page): a sum with three
// answers to pick from. The right answer passes; a wrong one, Cancel or the back key opens nothing.
class ParentalGate : public HostCard {
 public:
  using Passed = std::function<void()>;

  ParentalGate(Passed passed, std::uint32_t seed);

  void draw(CardPainter& paint) const override;
  void touchDown(eng::Vec2 p) override;
  void touchUp(eng::Vec2 p) override;
  void back() override { closed_ = true; }
  bool isClosed() const override { return closed_; }

  std::string question() const;
  const std::array<int, 3>& answers() const { return answers_; }
  int rightAnswer() const { return a_ + b_; }
  eng::Rect answerArea(int i) const { return buttons_[static_cast<std::size_t>(i)].area; }
  eng::Rect cancelArea() const { return cancel_.area; }

 private:
  Passed passed_;
  int a_ = 0, b_ = 0;
  std::array<int, 3> answers_{};
  std::array<CardButton, 3> buttons_;
  CardButton cancel_;
  bool closed_ = false;
};
