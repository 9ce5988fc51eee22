/*
 * Takes the place of a drawing backend and counts the images, texts and triangle batches it is
 * asked to draw.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/services/Renderer.h"

namespace eng {

// Draws nothing; text is measured as a simple monospace estimate.
class NullRenderer : public Renderer {
 public:
  void beginFrame() override {}
  void drawImage(const Texture&, const UvRect&, const Quad&, std::uint8_t) override { ++draws_; }
  void drawText(const TextStyle&, const std::string&, const Quad&, std::uint8_t) override { ++draws_; }
  void drawTriangles(const Texture*, const std::vector<Vertex>&, Blend) override { ++draws_; }
  void fillCanvas(Color4B) override {}
  void endFrame() override {}
  Size measureText(const TextStyle& style, const std::string& text) override;
  int draws() const { return draws_; }

 private:
  // Runs on across frames: neither beginFrame() nor endFrame() resets it, and fillCanvas() is not
  // counted.
  int draws_ = 0;
};

}  // namespace eng
