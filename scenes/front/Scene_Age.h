/*
 * Holds the pad's layout and the pick state shared by the touch handler, its delayed callbacks and
 * the back key.
 */
#pragma once

#include <array>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class MenuItemImage;
class Node;
class Sprite;
struct Touch;
}  // namespace eng

// The age pad between Home and the level selection: two picks of ten numbers, then the arrow.
class Scene_Age : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  bool onTouchBegan(const eng::Touch& touch);
  void menuCloseCallback(eng::Node* sender);
  void onBackKey();

  // Index k belongs to picture k + 1; init() adds kNumberOffset to each position.
  std::array<eng::Vec2, 10> numberPositions = {{{355, 598},
                                                {495, 598},
                                                {355, 468},
                                                {495, 468},
                                                {355, 348},
                                                {495, 348},
                                                {355, 228},
                                                {495, 228},
                                                {355, 108},
                                                {495, 108}}};
  // Where the first and the second pick are shown, used without an offset.
  std::array<eng::Vec2, 2> slotPositions = {{{410, 873}, {510, 873}}};
  std::array<eng::Rect, 10> numberRects{};
  // Index of the latest pick, 0 to 9, one less than the number in its picture's name; also 0
  // before the first pick.
  int chosenNumber = 0;
  // Exactly one of firstExpected, secondExpected and pickDone is true at a time, and they follow
  // each other in that order. pickBusy covers the pause before each change.
  bool firstExpected = true;
  bool secondExpected = false;
  bool pickBusy = false;
  bool pickDone = false;
  bool backKeyLatch = false;

  // This and the sprites below are set by init() to nodes in this layer's tree and are null before
  // that.
  eng::MenuItemImage* arrowButton = nullptr;
  eng::Sprite* girl = nullptr;
  eng::Sprite* eyes = nullptr;
  std::array<eng::Sprite*, 10> numberButtons{};
  std::array<eng::Sprite*, 10> firstCopies{};
  std::array<eng::Sprite*, 10> secondCopies{};

 private:
  void startArrowWiggle();
};
