#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace eng {

class Texture;

// Four corners of a drawn rectangle in canvas points (origin bottom-left, y up).
struct Quad {
  Vec2 bl, br, tl, tr;
};

// Texture coordinates: u from the left edge, v from the TOP edge of the picture, both 0..1.
struct UvRect {
  double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct Vertex {
  Vec2 pos;  // canvas points
  Color4B color;
  Vec2 uv;  // u from the left, v from the top
};

enum class Blend { Normal, Additive };

struct TextStyle {
  std::string fontPath;  // resolved file path, "" when the font is missing
  double size = 12;
  Color3B color = kWhite;
};

// What the engine needs from a drawing backend. Everything arrives in canvas points; the backend
// maps the 640 x 1096 canvas onto its surface (exact fit) and flips y.
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame() = 0;
  virtual void drawImage(const Texture& texture, const UvRect& uv, const Quad& dst, std::uint8_t opacity) = 0;
  virtual void drawText(const TextStyle& style, const std::string& text, const Quad& dst,
                        std::uint8_t opacity) = 0;
  // Triangles (three vertices each); texture may be null for plain coloured shapes.
  virtual void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, Blend blend) = 0;
  // Covers the whole canvas with a colour (transitions through black).
  virtual void fillCanvas(Color4B color) = 0;
  virtual void endFrame() = 0;

  // The size a label's text takes, in canvas points.
  virtual Size measureText(const TextStyle& style, const std::string& text) = 0;

  // Asked once when a picture or font file is first used: decodes it now (a picture is kept for
  // drawing) and says why it cannot be drawn, or "" when it can. A backend that decodes nothing
  // accepts every file.
  virtual std::string loadPicture(const std::string& /*path*/) { return {}; }
  virtual std::string loadFont(const std::string& /*path*/) { return {}; }
  // The picture is no longer used by any scene: its decoded pixels may go. Asked for again, it is
  // decoded again.
  virtual void releasePicture(const std::string& /*path*/) {}
};

}  // namespace eng
