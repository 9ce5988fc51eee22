/*
 * Turns card shapes into coloured triangles for the renderer: rounded panels are built from the
 * rectangle and disc calls, and text is centred by measuring it first.
 */
#include "host/cards/CardPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Two triangles that share the diagonal from bottom right to top left; the list has no indices, so
// those two corners are repeated.
void addQuad(std::vector<eng::Vertex>& v, const eng::Rect& r, eng::Color4B c) {
  eng::Vertex bl{{r.minX(), r.minY()}, c, {}}, br{{r.maxX(), r.minY()}, c, {}};
  eng::Vertex tl{{r.minX(), r.maxY()}, c, {}}, tr{{r.maxX(), r.maxY()}, c, {}};
  v.insert(v.end(), {bl, br, tl, br, tr, tl});
}

}  // namespace

void CardPainter::rect(const eng::Rect& r, eng::Color4B c) {
  std::vector<eng::Vertex> v;
  addQuad(v, r, c);
  renderer_.drawTriangles(nullptr, v, eng::Blend::Normal);
}

void CardPainter::rounded(const eng::Rect& r, double radius, eng::Color4B c) {
  // Capped at half the shorter side, so neither rectangle below gets a negative size. At 340 x 120
  // with radius 60 the second rectangle has no height and the ends are plain half discs.
  radius = std::min({radius, r.size.width / 2, r.size.height / 2});
  // Overlapping pieces (the colours are opaque), so no seam shows between them.
  rect({r.minX() + radius, r.minY(), r.size.width - 2 * radius, r.size.height}, c);
  rect({r.minX(), r.minY() + radius, r.size.width, r.size.height - 2 * radius}, c);
  for (eng::Vec2 corner :
       {eng::Vec2{r.minX() + radius, r.minY() + radius}, eng::Vec2{r.maxX() - radius, r.minY() + radius},
        eng::Vec2{r.minX() + radius, r.maxY() - radius}, eng::Vec2{r.maxX() - radius, r.maxY() - radius}})
    disc(corner, radius, c);
}

// A fan of 48 slices of 7.5 degrees around the centre. At radius 64 the straight edges lie at most
// about 0.14 points inside the true circle.
void CardPainter::disc(eng::Vec2 centre, double radius, eng::Color4B c) {
  constexpr int kSegments = 48;
  std::vector<eng::Vertex> v;
  v.reserve(kSegments * 3);
  for (int i = 0; i < kSegments; ++i) {
    double a0 = 2 * M_PI * i / kSegments, a1 = 2 * M_PI * (i + 1) / kSegments;
    v.push_back({centre, c, {}});
    v.push_back({{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)}, c, {}});
    v.push_back({{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, c, {}});
  }
  renderer_.drawTriangles(nullptr, v, eng::Blend::Normal);
}

void CardPainter::text(const std::string& s, eng::Vec2 centre, double size, eng::Color3B c) {
  // An empty string is ordinary here: the answer box of the parental gate starts out with one.
  if (font_.empty() || s.empty()) return;
  eng::TextStyle style{font_, size, c};
  eng::Size box = renderer_.measureText(style, s);
  eng::Vec2 bl{centre.x - box.width / 2, centre.y - box.height / 2};
  renderer_.drawText(
      style, s,
      {bl, {bl.x + box.width, bl.y}, {bl.x, bl.y + box.height}, {bl.x + box.width, bl.y + box.height}}, 255);
}
