#pragma once

#include <array>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "scenes/levels/kit/TouchTable.h"

namespace eng {
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng

// The age pad between Home and the level selection: two picks of ten numbers, then the arrow.
class Scene_Age : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

 private:
  void buildPad();
  void pick(int k);
  void startArrowWiggle();
  void menuCloseCallback(eng::Node* sender);
  void onBackKey();

  // One rule per number; the pause after a pick and the back key hold it.
  TouchTable numberTouches_{&pickBusy_};
  std::array<eng::Rect, 10> numberRects_{};
  // Numbers picked: the first fills both slots, the second the right one, and a third is not taken.
  int picks_ = 0;
  bool pickBusy_ = false;
  bool backKeyLatch_ = false;

  eng::MenuItemImage* arrowButton_ = nullptr;
  eng::Sprite* girl_ = nullptr;
  eng::Sprite* eyes_ = nullptr;
  std::array<eng::Sprite*, 10> numberButtons_{};
  std::array<eng::Sprite*, 10> firstCopies_{};
  std::array<eng::Sprite*, 10> secondCopies_{};
};
