/*
 * Keeps a text node's content size in step with its string, measuring with the same style that
 * draw uses, so the drawn quad spans the measured text.
 */
#include "engine/scene/Label.h"

#include "engine/assets/FontCache.h"
#include "engine/scene/DrawQuad.h"
#include "engine/scene/NodeContext.h"
#include "engine/services/Renderer.h"

namespace eng {

Label::Label() { setAnchorPoint({0.5, 0.5}); }

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontFile, double size) {
  auto l = std::make_unique<Label>();
  l->fontFile_ = fontFile;
  l->style_.size = size;
  // The font path must be set before measure, which reads the whole style.
  l->style_.fontPath = l->context().fonts().resolve(fontFile);
  l->text_ = text;
  l->measure();
  return l;
}

void Label::setString(const std::string& text) {
  // An unchanged string skips the measuring, so setting it repeatedly costs little.
  if (text == text_) return;
  text_ = text;
  measure();
}

void Label::measure() { setContentSize(context().renderer().measureText(style_, text_)); }

void Label::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) const {
  if (text_.empty()) return;
  renderer.drawText(style_, text_, quadOf(world, {0, 0, contentSize().width, contentSize().height}), opacity);
}

}  // namespace eng
