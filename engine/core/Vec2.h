/*
 * Plain value arithmetic on two doubles: the operators return new vectors, except +=, which
 * changes its left side, and equality is exact, so points that differ only by rounding compare
 * unequal.
 */
#pragma once

#include <cmath>

namespace eng {

// A point or a displacement in canvas points.
struct Vec2 {
  double x = 0;
  double y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  // hypot squares without overflowing or underflowing on the way.
  double length() const { return std::hypot(x, y); }
};

}  // namespace eng
