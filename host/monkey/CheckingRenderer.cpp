/*
 * Compares each drawn texture by address with what the picture cache returns for its file name,
 * once watch has given it an engine. The first mismatch is kept until beginFrame clears it.
 */
#include "host/monkey/CheckingRenderer.h"

#include "engine/Engine.h"
#include "engine/services/Texture.h"

void CheckingRenderer::drawImage(const eng::Texture& texture, const eng::UvRect& uv, const eng::Quad& dst,
                                 std::uint8_t opacity) {
  NullRenderer::drawImage(texture, uv, dst, opacity);
  if (!engine_ || !problem_.empty()) return;
  if (engine_->textures().addImage(texture.file()).get() != &texture)
    problem_ = "drew picture " + texture.file() + " that the picture cache no longer holds";
}
