#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture;

// A picture shown partly, as a bar that fills with its percentage.
class ProgressTimer : public Node {
 public:
  enum class Type { Bar };

  ProgressTimer();
  static std::unique_ptr<ProgressTimer> create(const std::string& file);

  void setType(Type t) { type_ = t; }
  Type type() const { return type_; }
  // Where the bar grows from, as a fraction of the picture (0, 0 = bottom-left).
  void setMidpoint(Vec2 m) { midpoint_ = m; }
  Vec2 midpoint() const { return midpoint_; }
  // How much each axis follows the percentage: (1, 0) grows horizontally only.
  void setBarChangeRate(Vec2 r) { rate_ = r; }
  Vec2 barChangeRate() const { return rate_; }
  void setPercentage(double p) { percentage_ = p < 0 ? 0 : p > 100 ? 100 : p; }
  double percentage() const { return percentage_; }

  // The visible part of the picture as fractions of it (origin bottom-left).
  Rect visibleFraction() const;

  void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const override;
  const char* kind() const override { return "ProgressTimer"; }
  std::string imageFile() const override;

 private:
  std::shared_ptr<const Texture> texture_;
  Type type_ = Type::Bar;
  Vec2 midpoint_{0.5, 0.5};
  Vec2 rate_{1, 1};
  double percentage_ = 0;
};

}  // namespace eng
