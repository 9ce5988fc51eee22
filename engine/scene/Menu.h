#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace eng {

class MenuItemImage;
struct Touch;

// A canvas-sized holder of image buttons. It claims a touch that begins on an enabled button that
// is visible with all its ancestors, and fires that button when the touch ends over it.
class Menu : public Node {
 public:
  Menu();
  ~Menu() override;
  static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }

  MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item, int localZ = 0);
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  const char* kind() const override { return "Menu"; }

 private:
  MenuItemImage* itemAt(const Touch& t) const;
  bool holds(const MenuItemImage* item) const;

  MenuItemImage* tracked_ = nullptr;
  bool enabled_ = true;
};

}  // namespace eng
