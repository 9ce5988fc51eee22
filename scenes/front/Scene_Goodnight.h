#pragma once

#include <array>
#include <memory>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace eng {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace eng

// Where play ends for the day once the grown-ups' limit is reached: the girl asleep, a calm line, the
// night tune softly. No touch and no back key leave it; the grown-ups' button asks the grown-up's
// question, and a right answer offers ten more minutes or the grown-ups' corner.
class Scene_Goodnight : public eng::Layer {
 public:
  static std::unique_ptr<eng::Scene> createScene();
  bool init() override;

 private:
  void buildChoice();
  void showChoice(bool show);
  void onChoice(eng::Node* sender);

  std::array<eng::Sprite*, 3> sleepyZs_{};
  eng::Sprite* choicePanel_ = nullptr;
  eng::Menu* choiceMenu_ = nullptr;
  eng::MenuItemImage* moreButton_ = nullptr;
  eng::MenuItemImage* cornerButton_ = nullptr;
  bool leaving_ = false;
};
