/*
 * Swaps the engine's renderer for one that records into a vector, then checks the order of drawn
 * pictures and the place of drawn particles. Each test declares the vector first, moves the
 * renderer into Backends and on into the TestEngine, builds a scene and calls drawFrame itself.
 * The renderer holds only a reference, so the vector must outlive the engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/backends/null/NullRenderer.h"
#include "engine/director/Transition.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Texture.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

// Remembers the picture of each draw call in order.
class ListRenderer : public NullRenderer {
 public:
  explicit ListRenderer(std::vector<std::string>& out) : out_(out) {}
  void drawImage(const Texture& tex, const UvRect&, const Quad&, std::uint8_t) override {
    out_.push_back(tex.file());
  }

 private:
  // Held by reference so that the test can still read the list once the engine owns the renderer.
  std::vector<std::string>& out_;
};

TEST(DrawOrder, ByZThenInsertionWithNegativeZBehindTheParent) {
  std::vector<std::string> drawn;
  Backends b;
  b.renderer = std::make_unique<ListRenderer>(drawn);
  test::TestEngine t(std::move(b));
  for (const char* f : {"parent.png", "a.png", "b.png", "c.png", "behind.png", "top.png"})
    t.addPicture(f, 10, 10);
  Layer* layer = t.runPlainScene();
  auto* parent = layer->add(Sprite::create("parent.png"), 1);
  parent->add(Sprite::create("a.png"), 2);
  parent->add(Sprite::create("b.png"), 0);
  parent->add(Sprite::create("c.png"), 2);
  parent->add(Sprite::create("behind.png"), -1);
  auto* top = layer->add(Sprite::create("top.png"), 5);
  t.director().drawFrame(t.engine().renderer());
  // Below zero comes before the parent's own picture, zero and above after it. a.png and c.png
  // share z 2 and keep the order they were added in, while top.png follows the parent's whole
  // subtree because 5 is above 1.
  EXPECT_EQ(drawn,
            (std::vector<std::string>{"behind.png", "parent.png", "b.png", "a.png", "c.png", "top.png"}));

  // The renderer only appends, so the first frame's names have to go.
  drawn.clear();
  top->setLocalZOrder(0);  // now below the parent (z 1)
  // Hiding a node hides its subtree too, so the four children vanish with it.
  parent->setVisible(false);
  t.director().drawFrame(t.engine().renderer());
  EXPECT_EQ(drawn, (std::vector<std::string>{"top.png"}));
}

}  // namespace

namespace {

class TriangleRenderer : public eng::NullRenderer {
 public:
  explicit TriangleRenderer(std::vector<eng::Vertex>& out) : out_(out) {}
  void drawTriangles(const eng::Texture*, const std::vector<eng::Vertex>& v, eng::Blend) override {
    out_.insert(out_.end(), v.begin(), v.end());
  }

 private:
  std::vector<eng::Vertex>& out_;
};

TEST(DrawOrder, ParticlesSlideInWithTheirScene) {
  std::vector<eng::Vertex> drawn;
  eng::Backends b;
  b.renderer = std::make_unique<TriangleRenderer>(drawn);
  test::TestEngine t(std::move(b));
  // With speed 0 the particles stay where they are emitted, so their mean position gives the
  // emitter's. The temporary stream closes at the end of this statement, before the particle
  // system is created from the file.
  std::ofstream(t.assetDir() / "p.plist") << "<plist><dict><key>speed</key><real>0</real>"
                                             "<key>emissionRate</key><real>600</real></dict></plist>";
  t.runPlainScene("Below");
  auto scene = eng::Scene::create();
  auto* layer = scene->add(std::make_unique<eng::Layer>());
  auto* fx = layer->add(eng::ParticleSystem::create("p.plist"));
  fx->setPosition(100, 100);
  t.director().pushScene(std::move(scene), eng::Transition::moveInR(1.0));
  t.run(0.5);
  t.director().drawFrame(t.engine().renderer());
  ASSERT_FALSE(drawn.empty());
  double cx = 0;
  // Averaging over the vertices cancels the particles' size.
  for (const auto& v : drawn) cx += v.pos.x;
  cx /= double(drawn.size());
  EXPECT_NEAR(cx, 100 + 320, 5);  // half-way in: 320 points to the right of where it will rest
}

}  // namespace
