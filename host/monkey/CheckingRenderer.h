#pragma once

#include <string>

#include "engine/backends/null/NullRenderer.h"

namespace eng {
class Engine;
}

// Draws nothing, but checks every picture it is asked to draw is the one the engine's picture cache
// holds under its name: a picture from a node that was destroyed is not.
class CheckingRenderer : public eng::NullRenderer {
 public:
  void watch(eng::Engine* engine) { engine_ = engine; }
  void drawImage(const eng::Texture& texture, const eng::UvRect& uv, const eng::Quad& dst,
                 std::uint8_t opacity) override;
  // What the last frame drew wrongly, "" when nothing.
  const std::string& problem() const { return problem_; }
  void beginFrame() override { problem_.clear(); }

 private:
  eng::Engine* engine_ = nullptr;
  std::string problem_;
};
