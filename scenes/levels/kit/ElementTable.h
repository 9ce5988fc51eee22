#pragma once

// A screen's elements as a table: each row a picture (or a numbered group of pictures), its place, z,
// parent and start state, built into sprites in one call.

#include <array>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

struct Start {
  bool visible = true;
  double scale = 1;
  int opacity = 255;
  eng::Vec2 anchor{0.5, 0.5};
};
inline constexpr Start kShown{};
inline constexpr Start kHidden{false};
inline constexpr Start kScaledOut{true, 0};
inline constexpr Start kClear{true, 1, 0};

// One place for the element (or for every member of a group), or one place per member; shifted by
// `offset`.
struct Places {
  Places(eng::Vec2 p, eng::Vec2 shift = {}) : single(p), offset(shift) {}
  Places(std::span<const eng::Vec2> each, eng::Vec2 shift = {}) : list(each), offset(shift) {}
  template <std::size_t N>
  Places(const std::array<eng::Vec2, N>& each, eng::Vec2 shift = {}) : list(each), offset(shift) {}
  eng::Vec2 at(std::size_t i) const { return (list.empty() ? single : list[i]) + offset; }

  eng::Vec2 single;
  std::span<const eng::Vec2> list;
  eng::Vec2 offset;
};

// Where the built sprites go: nowhere, one pointer, or a group whose members are numbered from 1 in
// their file names ("sct_stone_" gives "sct_stone_1.png", ...).
struct Slots {
  Slots() = default;
  Slots(eng::Sprite** one) : single(one) {}
  Slots(std::span<eng::Sprite*> group) : many(group) {}
  template <std::size_t N>
  Slots(std::array<eng::Sprite*, N>& group) : many(group) {}
  Slots(std::vector<eng::Sprite*>& group) : growable(&group) {}

  eng::Sprite** single = nullptr;
  std::span<eng::Sprite*> many;
  std::vector<eng::Sprite*>* growable = nullptr;
};

struct Element {
  const char* image;
  Places at;
  int z;
  Start start = kShown;
  Slots into = {};
  // Null: the layer the table is built on. Read when the row is built, so an earlier row may set it.
  eng::Sprite* const* parent = nullptr;
};

// Builds the rows in order. A group fed into a vector has one member per place in its list.
void buildElements(eng::Node* layer, std::initializer_list<Element> rows);
