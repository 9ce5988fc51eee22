/*
 * Draws a picture cropped to a percentage. visibleFraction finds the visible part as fractions of
 * the whole, and draw applies them to both the quad and the texture rectangle, so the picture is
 * cut and not squeezed.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/assets/TextureCache.h"
#include "engine/scene/DrawQuad.h"
#include "engine/scene/NodeContext.h"
#include "engine/services/Renderer.h"
#include "engine/services/Texture.h"

namespace eng {

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5, 0.5}); }

std::unique_ptr<ProgressTimer> ProgressTimer::create(const std::string& file) {
  auto p = std::make_unique<ProgressTimer>();
  p->texture_ = p->context().textures().addImage(file);
  p->setContentSize(p->texture_ ? p->texture_->contentSize() : Size{});
  return p;
}

Rect ProgressTimer::visibleFraction() const {
  double f = percentage_ / 100.0;
  // Along each axis the visible share is 1 where the rate is 0, and the percentage where it is 1; the
  // share is centred on the midpoint and pushed back inside the picture.
  auto span = [f](double mid, double rate) {
    // At 25 percent with rate 1, len is 0.25. Midpoint 0 gives -0.125 to 0.125, pushed to 0 to
    // 0.25, so the bar grows from the low edge; midpoint 0.5 gives 0.375 to 0.625.
    double len = (1 - rate) + rate * f;
    double lo = mid - len / 2, hi = mid + len / 2;
    // hi moves first, because the shift is taken from lo before it is reset.
    if (lo < 0) hi -= lo, lo = 0;
    if (hi > 1) lo -= hi - 1, hi = 1;
    return std::pair{std::max(0.0, lo), std::min(1.0, hi)};
  };
  auto [x0, x1] = span(midpoint_.x, rate_.x);
  auto [y0, y1] = span(midpoint_.y, rate_.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const {
  if (!texture_) return;
  Rect f = visibleFraction();
  if (f.size.width <= 0 || f.size.height <= 0) return;
  Size s = contentSize();
  Rect local{f.minX() * s.width, f.minY() * s.height, f.size.width * s.width, f.size.height * s.height};
  // Fractions count from the bottom but texture rows from the top, so y is flipped: the lowest
  // quarter, 0 to 0.25, reads rows 0.75 to 1.
  UvRect uv{f.minX(), 1 - f.maxY(), f.maxX(), 1 - f.minY()};
  renderer.drawImage(*texture_, uv, quadOf(world, local), opacity);
}

std::string ProgressTimer::imageFile() const { return texture_ ? texture_->file() : std::string(); }

}  // namespace eng
