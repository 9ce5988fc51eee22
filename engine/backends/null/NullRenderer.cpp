/*
 * Sizes text without a font, counting bytes: 10 bytes at size 20 measure 120 by 24.
 */
#include "engine/backends/null/NullRenderer.h"

namespace eng {

Size NullRenderer::measureText(const TextStyle& style, const std::string& text) {
  return {0.6 * style.size * static_cast<double>(text.size()), style.size * 1.2};
}

}  // namespace eng
