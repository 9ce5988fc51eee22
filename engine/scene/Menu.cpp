/*
 * Turns touches into button presses. One listener, registered in the constructor, picks the item
 * under the finger when a touch begins, keeps it selected while the finger is over it, and
 * activates it if the touch ends there too. The picked item is kept as a raw pointer between
 * call-backs, so the later ones look it up among the current children before using it.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NodeContext.h"

namespace eng {

Menu::Menu() {
  setContentSize({640, 1096});
  setIgnoreAnchorPointForPosition(true);
  TouchListener l;
  l.onBegan = [this](const Touch& t) {
    tracked_ = enabled_ && isVisibleInTree() ? itemAt(t) : nullptr;
    if (tracked_) tracked_->setSelected(true);
    return tracked_ != nullptr;
  };
  l.onMoved = [this](const Touch& t) {
    if (holds(tracked_)) tracked_->setSelected(itemAt(t) == tracked_);
  };
  l.onEnded = [this](const Touch& t) {
    MenuItemImage* item = tracked_;
    // Forgotten before the item is activated, so nothing after its call-back has to touch this
    // menu.
    tracked_ = nullptr;
    if (!holds(item)) return;
    item->setSelected(false);
    if (itemAt(t) == item) item->activate();
  };
  l.onCancelled = [this] {
    if (holds(tracked_)) tracked_->setSelected(false);
    tracked_ = nullptr;
  };
  context().addTouchListener(this, std::move(l));
}

Menu::~Menu() = default;

MenuItemImage* Menu::addItem(std::unique_ptr<MenuItemImage> item, int localZ) {
  return add(std::move(item), localZ);
}

// Compares addresses without following the pointer, so it can be asked about an item already
// destroyed; null gives false.
bool Menu::holds(const MenuItemImage* item) const {
  // The button pressed may have been removed while the finger was down.
  for (const auto& c : children())
    if (c.get() == item) return item != nullptr;
  return false;
}

MenuItemImage* Menu::itemAt(const Touch& t) const {
  // Topmost item first: reverse drawing order.
  auto items = sortedChildren();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(*it);
    if (!item || !item->isEnabled() || !item->isVisibleInTree()) continue;
    AffineTransform world = item->nodeToWorldTransform();
    if (!world.isInvertible()) continue;  // a button shrunk to nothing covers nothing
    // The touch is brought into the item's own space, so a scaled or turned button is still tested
    // against its plain content rectangle, edges included.
    Vec2 local = world.inverse().apply(t.location);
    Size s = item->contentSize();
    if (local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height) return item;
  }
  return nullptr;
}

}  // namespace eng
