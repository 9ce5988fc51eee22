#pragma once

#include <cstdint>

namespace eng {

// An opaque colour, 0..255 per channel.
struct Color3B {
  std::uint8_t r = 0, g = 0, b = 0;
  constexpr bool operator==(const Color3B&) const = default;
};

// A colour with alpha, 0..255 per channel.
struct Color4B {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};

}  // namespace eng
