#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/services/Renderer.h"

// Draws the host's cards with the game's renderer, in canvas points: panels, discs and centred text.
class CardPainter {
 public:
  // `fontPath` may be "": text is then left out and the cards still work.
  CardPainter(eng::Renderer& renderer, std::string fontPath)
      : renderer_(renderer), font_(std::move(fontPath)) {}

  void dim(std::uint8_t alpha) { renderer_.fillCanvas({0, 0, 0, alpha}); }
  void rect(const eng::Rect& r, eng::Color4B c);
  // A rectangle with round ends or corners of `radius`.
  void rounded(const eng::Rect& r, double radius, eng::Color4B c);
  void disc(eng::Vec2 centre, double radius, eng::Color4B c);
  void text(const std::string& s, eng::Vec2 centre, double size, eng::Color3B c);

 private:
  eng::Renderer& renderer_;
  std::string font_;
};
