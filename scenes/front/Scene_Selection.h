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

 private:
  void popOutButtons();
  void pop();
  void capture();
  // Touch began at canvas point p; always claims the touch.
  bool onTouchBegan(eng::Vec2 p);
  void onKeyReleased(eng::KeyCode key);

  std::array<eng::Sprite*, kLevelCount> levelButtons_{};
  // The buttons' boxes where they came to rest: a touch counts only once they have.
  std::array<eng::Rect, kLevelCount> levelRects_{};
  int popIndex_ = -1;
  bool backKeyLatch_ = false;

  eng::Sprite* girl_ = nullptr;
  eng::Sprite* eyes_ = nullptr;
  eng::Sprite* wings_ = nullptr;
  eng::ParticleSystem* sparkle_ = nullptr;
};
