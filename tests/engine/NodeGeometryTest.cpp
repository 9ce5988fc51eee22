/*
 * Checks the engine's coordinate rules: node boxes under anchor, scale and rotation, conversion
 * between parent, child and world, mapping of window points to the canvas, and rectangle
 * arithmetic. The canvas measures 640 x 1096 with its origin at the bottom left and y pointing up,
 * while window points count y downwards. Tests that build nodes create a TestEngine first. Box and
 * window cases are tables run through parameterized suites.
 */
#include <gtest/gtest.h>

#include "engine/director/View.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

struct BoxCase {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  Vec2 anchor;
  double sx, sy, rotation;
  Rect expected;  // for a 100 x 50 node at (200, 300)
};

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBox, FollowsAnchorScaleAndRotation) {
  test::TestEngine t;
  Node n;
  n.setContentSize({100, 50});
  n.setPosition(200, 300);
  n.setAnchorPoint(GetParam().anchor);
  n.setScale(GetParam().sx, GetParam().sy);
  n.setRotation(GetParam().rotation);
  // The box is upright in the parent's space. For "scaled", 100 x 50 becomes 200 x 25, and the
  // centre anchor puts its corner at 200 - 100 = 100 and 300 - 12.5 = 287.5.
  Rect b = n.boundingBox();
  const Rect& e = GetParam().expected;
  EXPECT_NEAR(b.minX(), e.minX(), 1e-6);
  EXPECT_NEAR(b.minY(), e.minY(), 1e-6);
  EXPECT_NEAR(b.size.width, e.size.width, 1e-6);
  EXPECT_NEAR(b.size.height, e.size.height, 1e-6);
}

// A negative scale mirrors the node about its anchor, so it spans x 100 to 200 and the width stays
// positive. At 45 degrees both sides of the box are (100 + 50) / sqrt(2), about 106.07, and the
// corner lies half of that from the centre.
INSTANTIATE_TEST_SUITE_P(Cases, BoundingBox,
                         ::testing::Values(BoxCase{"centre_anchor", {0.5, 0.5}, 1, 1, 0, {150, 275, 100, 50}},
                                           BoxCase{"corner_anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
                                           BoxCase{"scaled", {0.5, 0.5}, 2, 0.5, 0, {100, 287.5, 200, 25}},
                                           BoxCase{"zero_scale", {0.5, 0.5}, 0, 0, 0, {200, 300, 0, 0}},
                                           BoxCase{
                                               "negative_scale_flips", {0, 0}, -1, 1, 0, {100, 300, 100, 50}},
                                           BoxCase{"rotated_90", {0.5, 0.5}, 1, 1, 90, {175, 250, 50, 100}},
                                           BoxCase{"rotated_45",
                                                   {0.5, 0.5},
                                                   1,
                                                   1,
                                                   45,
                                                   {200 - 75 / 1.41421356237, 300 - 75 / 1.41421356237,
                                                    150 / 1.41421356237, 150 / 1.41421356237}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(NodeGeometry, PositiveRotationTurnsClockwise) {
  test::TestEngine t;
  Node n;
  n.setContentSize({10, 10});
  // With the anchor in the corner and the position at zero, the transform is a pure rotation about
  // the origin.
  n.setAnchorPoint({0, 0});
  n.setRotation(90);
  // The content's right edge (10, 0) turns to point down.
  Vec2 p = n.nodeToParentTransform().apply({10, 0});
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(p.y, -10, 1e-9);
}

TEST(NodeGeometry, ChildPositionsCountFromTheParentsBottomLeftCorner) {
  test::TestEngine t;
  t.addPicture("girl.png", 640, 1096);
  t.addPicture("eyes.png", 640, 1096);
  Layer* layer = t.runPlainScene();
  auto* girl = layer->add(Sprite::create("girl.png"));
  // With the default centre anchor this puts the girl's bottom left corner at (0, 0), so the same
  // numbers centre the eyes on her.
  girl->setPosition(320, 548);
  auto* eyes = girl->add(Sprite::create("eyes.png"));
  eyes->setPosition(320, 548);
  Vec2 centre = eyes->convertToWorldSpace({320, 548});
  EXPECT_NEAR(centre.x, 320, 1e-9);
  EXPECT_NEAR(centre.y, 548, 1e-9);
  girl->setPosition(-320, 548);  // off-screen left, as screens start it
  // Her corner is now at x = -640, and the eyes' centre lies 320 to the right of it.
  EXPECT_NEAR(eyes->convertToWorldSpace({320, 548}).x, -320, 1e-9);
  girl->setPosition(320, 548);
  // Scaling about the centre anchor leaves the centre in place, so the inverse conversion must
  // still give the eyes' own centre.
  girl->setScale(0.5);
  Vec2 back = eyes->convertToNodeSpace({320, 548});
  EXPECT_NEAR(back.x, 320, 1e-9);
  EXPECT_NEAR(back.y, 548, 1e-9);
}

TEST(NodeGeometry, LayersIgnoreTheirAnchor) {
  test::TestEngine t;
  Layer layer;
  layer.setAnchorPoint({0.5, 0.5});
  // The size defaults to the whole canvas. Had the anchor counted, the box would start at (-320,
  // -548).
  EXPECT_EQ(layer.boundingBox(), (Rect{0, 0, 640, 1096}));
}

struct WindowCase {
  double w, h;
};

class ScreenToCanvas : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ScreenToCanvas, TheCentreOfAnyWindowIsTheCanvasCentre) {
  View v;
  v.setDesignResolutionSize(640, 1096, ResolutionPolicy::ExactFit);
  v.setFrameSize({GetParam().w, GetParam().h});
  // Each axis scales by itself. In a 540 x 925 window, x is 270 * 640 / 540 = 320 and y is 1096 -
  // 462.5 * 1096 / 925 = 548.
  Vec2 c = v.screenToCanvas({GetParam().w / 2, GetParam().h / 2});
  EXPECT_NEAR(c.x, 320, 1e-9);
  EXPECT_NEAR(c.y, 548, 1e-9);
  // Exact fit stretches: the corners map to the canvas corners, y flipped.
  Vec2 topLeft = v.screenToCanvas({0, 0});
  EXPECT_NEAR(topLeft.x, 0, 1e-9);
  EXPECT_NEAR(topLeft.y, 1096, 1e-9);
  Vec2 bottomRight = v.screenToCanvas({GetParam().w, GetParam().h});
  EXPECT_NEAR(bottomRight.x, 640, 1e-9);
  EXPECT_NEAR(bottomRight.y, 0, 1e-9);
}

// The shapes include taller and wider ones than the canvas, where a policy that kept the
// proportions would miss the corners.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenToCanvas,
                         ::testing::Values(WindowCase{540, 925}, WindowCase{1080, 2400},
                                           WindowCase{1536, 2048}, WindowCase{640, 1096},
                                           WindowCase{2048, 1536}));

TEST(RectMath, ContainsIntersectsAndUnion) {
  Rect a{0, 0, 10, 10}, b{5, 5, 10, 10}, c{20, 20, 1, 1};
  // The far edges belong to the rectangle.
  EXPECT_TRUE(a.contains({10, 10}));
  EXPECT_FALSE(a.contains({10.01, 5}));
  EXPECT_TRUE(a.intersects(b));
  EXPECT_FALSE(a.intersects(c));
  // The union also spans the gap between the two, out to c's far corner at 20 + 1 = 21.
  EXPECT_EQ(a.unionWith(c), (Rect{0, 0, 21, 21}));
}

}  // namespace
