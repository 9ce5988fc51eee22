/*
 * Shows one picture as a node: loading by name goes through the context's texture cache to the
 * overload taking a pointer, which keeps the texture and sets the content size that draw() later
 * fills.
 */
#include "engine/scene/Sprite.h"

#include "engine/assets/TextureCache.h"
#include "engine/scene/DrawQuad.h"
#include "engine/scene/NodeContext.h"
#include "engine/services/Renderer.h"
#include "engine/services/Texture.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5, 0.5}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
  auto s = std::make_unique<Sprite>();
  // Kept before loading, since a failed load returns early and would leave imageFile() empty.
  s->file_ = file;
  s->setTexture(file);
  return s;
}

bool Sprite::setTexture(const std::string& file) {
  auto tex = context().textures().addImage(file);
  if (!tex) return false;
  setTexture(std::move(tex));
  return true;
}

void Sprite::setTexture(std::shared_ptr<const Texture> texture) {
  texture_ = std::move(texture);
  if (texture_) file_ = texture_->file();
  setContentSize(texture_ ? texture_->contentSize() : Size{});
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const {
  // Without a texture there is nothing to dereference.
  if (!texture_) return;
  renderer.drawImage(*texture_, UvRect{}, quadOf(world, {0, 0, contentSize().width, contentSize().height}),
                     opacity);
}

std::string Sprite::imageFile() const { return file_; }

}  // namespace eng
