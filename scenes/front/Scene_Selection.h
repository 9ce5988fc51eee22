#pragma once

#include <array>
#include <memory>

#include "defs/Levels.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

// The level selection: the fairy girl flaps her wings while a card per level pops out; a touched
// card stores its level and leads to the loading screen.
class Scene_Selection : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

  // Touch began at canvas point p; always claims the touch.
  bool onTouchBegan(eng::Vec2 p);
  void onKeyReleased(eng::KeyCode key);

  std::array<eng::Sprite*, kLevelCount> levelButtons{};
  std::array<eng::Vec2, kLevelCount> levelTargets = cardPlaces();
  std::array<eng::Rect, kLevelCount> levelRects{};
  int popIndex = -1;
  bool backKeyLatch = false;

  eng::Sprite* girl = nullptr;
  eng::Sprite* eyes = nullptr;
  eng::Sprite* wings = nullptr;
  eng::ParticleSystem* sparkle = nullptr;

 private:
  static std::array<eng::Vec2, kLevelCount> cardPlaces();
  void popOutButtons();
  void pop();
  void capture();
};
