#pragma once

#include <array>
#include <memory>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

// The level selection: the fairy girl flaps her wings while five level buttons pop out; a touched
// button stores its level and leads to the loading screen.
class Scene_Selection : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  // Touch began at canvas point p; always claims the touch.
  bool onTouchBegan(eng::Vec2 p);
  void onKeyReleased(eng::KeyCode key);

  std::array<eng::Sprite*, 5> levelButtons{};
  std::array<eng::Vec2, 5> levelTargets{{{120, 968}, {520, 968}, {320, 768}, {120, 548}, {520, 548}}};
  std::array<eng::Rect, 5> levelRects{};
  int popIndex = -1;
  bool backKeyLatch = false;

  eng::Sprite* girl = nullptr;
  eng::Sprite* eyes = nullptr;
  eng::Sprite* wings = nullptr;
  eng::ParticleSystem* sparkle = nullptr;

 private:
  void popOutButtons();
  void pop();
  void capture();
};
