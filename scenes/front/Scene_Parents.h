#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng

// The grown-ups' corner, behind the grown-up's question: the music, effects and voice volumes, the day's
// play-time limit, and "Start again" behind "Are you sure?". Its close button or the back key goes Home.
class Scene_Parents : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

 private:
  struct VolumeRow {
    const char* key = nullptr;
    const char* name = nullptr;
    std::int32_t percent = 0;
    eng::Label* label = nullptr;
    std::array<eng::Sprite*, 10> pips{};
    eng::MenuItemImage* minus = nullptr;
    eng::MenuItemImage* plus = nullptr;
  };

  void buildVolumeRow(int row);
  void buildLimitRow();
  void buildConfirm();
  void showVolume(int row);
  void showLimit();
  void stepVolume(int row, int steps);
  void stepLimit(int steps);
  void showConfirm(bool show);
  void onConfirm(eng::Node* sender);
  void goHome();
  void onBackKey();

  std::array<VolumeRow, 3> volumes_{};
  std::int32_t limit_ = 0;
  eng::Label* limitLabel_ = nullptr;
  eng::Label* todayLabel_ = nullptr;
  eng::Menu* menu_ = nullptr;
  eng::Sprite* dimmer_ = nullptr;
  eng::Sprite* confirmPanel_ = nullptr;
  eng::Menu* confirmMenu_ = nullptr;
  eng::MenuItemImage* yesButton_ = nullptr;
  eng::MenuItemImage* noButton_ = nullptr;
  bool leaving_ = false;
  bool backKeyLatch = false;
};
