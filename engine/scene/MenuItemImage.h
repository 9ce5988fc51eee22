/*
 * Holds a button's pictures, state and call-back, and leaves hit testing to the menu, which reads
 * the enabled flag, sets the selected one and calls activate().
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class Texture;

// An image button: a normal and a pressed picture and a call-back that receives the button.
class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(Node* sender)>;

  MenuItemImage();
  static std::unique_ptr<MenuItemImage> create(const std::string& normalFile, const std::string& pressedFile,
                                               Callback callback);

  // A disabled button is passed over by the menu's hit test, and activate() does nothing on it.
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  // Changes only which picture is drawn.
  void setSelected(bool s) { selected_ = s; }
  bool isSelected() const { return selected_; }
  void setCallback(Callback cb) { callback_ = std::move(cb); }
  void activate();

  void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const override;
  const char* kind() const override { return "MenuItemImage"; }
  std::string imageFile() const override;

 private:
  // May be null, in which case the content size is zero.
  std::shared_ptr<const Texture> normal_;
  std::shared_ptr<const Texture> pressed_;
  // Kept because imageFile() reports it.
  std::string normalFile_;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace eng
