/*
 * A button that draws one of two pictures by its selected state and runs a call-back when
 * activated. The node takes its size from the normal picture, and the pressed one is drawn into
 * that same rectangle whatever its own size.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/assets/TextureCache.h"
#include "engine/scene/DrawQuad.h"
#include "engine/scene/NodeContext.h"
#include "engine/services/Renderer.h"
#include "engine/services/Texture.h"

namespace eng {

MenuItemImage::MenuItemImage() { setAnchorPoint({0.5, 0.5}); }

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                                     const std::string& pressedFile, Callback callback) {
  auto item = std::make_unique<MenuItemImage>();
  item->normalFile_ = normalFile;
  item->normal_ = item->context().textures().addImage(normalFile);
  // Without a pressed file both states share one picture, so pressing changes nothing on screen.
  item->pressed_ = pressedFile.empty() ? item->normal_ : item->context().textures().addImage(pressedFile);
  item->callback_ = std::move(callback);
  item->setContentSize(item->normal_ ? item->normal_->contentSize() : Size{});
  return item;
}

void MenuItemImage::activate() {
  if (enabled_ && callback_) {
    auto cb = callback_;  // the call-back may replace itself
    cb(this);
  }
}

void MenuItemImage::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const {
  // A pressed picture that did not load falls back to the normal one; if the chosen picture is
  // missing, nothing is drawn.
  const auto& tex = (selected_ && pressed_) ? pressed_ : normal_;
  if (!tex) return;
  renderer.drawImage(*tex, UvRect{}, quadOf(world, {0, 0, contentSize().width, contentSize().height}),
                     opacity);
}

std::string MenuItemImage::imageFile() const { return normalFile_; }

}  // namespace eng
