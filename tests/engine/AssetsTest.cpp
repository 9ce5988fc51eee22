#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/ParticleConfig.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

TEST(Assets, AMissingPictureGivesAnEmptySpriteAndOneMissingEvent) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  auto* s = layer->add(Sprite::create("nowhere.png"));
  auto* again = layer->add(Sprite::create("nowhere.png"));
  EXPECT_EQ(s->contentSize(), (Size{0, 0}));
  EXPECT_EQ(again->boundingBox().size, (Size{0, 0}));
  EXPECT_EQ(s->imageFile(), "nowhere.png");  // node trees still say what was asked for
  auto missing = t.events("missing");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].str("file"), "nowhere.png");
  t.run(1);
  t.director().drawFrame(t.engine().renderer());
}

TEST(Assets, TexturesLoadOnceAndSetTextureKeepsTheNodesState) {
  test::TestEngine t;
  t.addPicture("open.png", 100, 40);
  t.addPicture("closed.png", 60, 20);
  auto s = Sprite::create("open.png");
  s->setPosition(10, 20);
  s->setScale(2);
  s->setRotation(30);
  s->setOpacity(100);
  s->setVisible(false);
  Vec2 centre = s->boundingBox().center();
  ASSERT_TRUE(s->setTexture("closed.png"));
  EXPECT_EQ(s->contentSize(), (Size{60, 20}));
  EXPECT_EQ(s->position(), (Vec2{10, 20}));
  EXPECT_EQ(s->scale(), 2);
  EXPECT_EQ(s->rotation(), 30);
  EXPECT_EQ(s->opacity(), 100);
  EXPECT_FALSE(s->isVisible());
  EXPECT_NEAR(s->boundingBox().center().x, centre.x, 1e-9);
  EXPECT_FALSE(s->setTexture("gone.png"));
  EXPECT_EQ(s->contentSize(), (Size{60, 20}));
  EXPECT_EQ(t.engine().textures().addImage("open.png"), t.engine().textures().addImage("open.png"));
}

TEST(Assets, NamesCannotLeaveTheSearchFolders) {
  test::TestEngine t;
  t.addPicture("ok.png", 1, 1);
  EXPECT_FALSE(t.engine().assetPath().resolve("ok.png").empty());
  EXPECT_TRUE(t.engine().assetPath().resolve("../ok.png").empty());
  EXPECT_TRUE(t.engine().assetPath().resolve("/etc/passwd").empty());
  EXPECT_TRUE(t.engine().assetPath().resolve("..").empty());
}

TEST(Assets, ImageSizeIsReadFromPngAndJpegHeaders) {
  test::TestEngine t;
  t.addPicture("p.png", 640, 1096);
  int w = 0, h = 0;
  ASSERT_TRUE(readImageSize((t.assetDir() / "p.png").string(), w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 1096);
  // A minimal JPEG: start of image, an APP0 segment, then a baseline frame header of 33 x 17.
  const unsigned char jpg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00,
                               0x0B, 0x08, 0x00, 0x11, 0x00, 0x21, 0x01, 0x01, 0x11, 0x00};
  std::ofstream(t.assetDir() / "j.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(jpg), sizeof jpg);
  ASSERT_TRUE(readImageSize((t.assetDir() / "j.jpg").string(), w, h));
  EXPECT_EQ(w, 33);
  EXPECT_EQ(h, 17);
  write(t.assetDir() / "bad.png", "not a picture");
  EXPECT_FALSE(readImageSize((t.assetDir() / "bad.png").string(), w, h));
}

TEST(ParticleFile, ReadsTheDocumentedKeys) {
  test::TestEngine t;
  write(t.assetDir() / "p.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>duration</key><real>0.3</real>
  <key>emissionRate</key><integer>120</integer>
  <key>maxParticles</key><integer>60</integer>
  <key>gravityY</key><real>-50</real>
  <key>startColor</key><array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>
  <key>blend</key><string>additive</string>
  <key>shape</key><string>star</string>
  <key>someLaterKey</key><string>ignored</string>
</dict></plist>)");
  ParticleConfig c;
  std::string err;
  ASSERT_TRUE(readParticleFile((t.assetDir() / "p.plist").string(), c, &err)) << err;
  EXPECT_DOUBLE_EQ(c.duration, 0.3);
  EXPECT_DOUBLE_EQ(c.emissionRate, 120);
  EXPECT_EQ(c.maxParticles, 60);
  EXPECT_DOUBLE_EQ(c.gravity.y, -50);
  EXPECT_DOUBLE_EQ(c.startColor.g, 0.5);
  EXPECT_EQ(c.blend, Blend::Additive);
  EXPECT_EQ(c.shape, "star");
}

TEST(ParticleFile, RejectsBrokenFilesWithAReason) {
  test::TestEngine t;
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"<plist><dict><key>speed</key><string>fast</string></dict></plist>", "speed"},
      {"<plist><dict><key>blend</key><string>glow</string></dict></plist>", "blend"},
      {"<plist><dict><key>startColor</key><array><real>1</real></array></dict></plist>", "startColor"},
      {"<plist><dict", ""},
      {"<other/>", "plist"},
  };
  for (const auto& c : cases) {
    write(t.assetDir() / "bad.plist", c.text);
    ParticleConfig cfg;
    std::string err;
    EXPECT_FALSE(readParticleFile((t.assetDir() / "bad.plist").string(), cfg, &err)) << c.text;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
}

TEST(ParticleSystemTest, ResetEmitsAnewAndStopLetsLiveParticlesFinish) {
  test::TestEngine t;
  write(t.assetDir() / "burst.plist", R"(<plist><dict>
  <key>duration</key><real>-1</real><key>emissionRate</key><real>60</real>
  <key>life</key><real>0.5</real><key>maxParticles</key><integer>100</integer></dict></plist>)");
  Layer* layer = t.runPlainScene();
  auto* p = layer->add(ParticleSystem::create("burst.plist"));
  p->stopSystem();
  t.run(1);
  EXPECT_EQ(p->particleCount(), 0u);
  p->resetSystem();
  t.run(0.3);
  EXPECT_GT(p->particleCount(), 10u);
  p->stopSystem();
  std::size_t live = p->particleCount();
  t.run(0.1);
  EXPECT_LE(p->particleCount(), live);
  EXPECT_GT(p->particleCount(), 0u);
  t.run(0.5);
  EXPECT_EQ(p->particleCount(), 0u);
  auto* missing = layer->add(ParticleSystem::create("nope.plist"));
  missing->resetSystem();
  t.run(0.5);
  EXPECT_EQ(missing->particleCount(), 0u);
}

struct BarCase {
  double percent;
  Rect visible;
};

TEST(ProgressTimerTest, ABarGrowingFromTheLeftShowsItsPercentage) {
  test::TestEngine t;
  t.addPicture("bar.png", 500, 40);
  auto bar = ProgressTimer::create("bar.png");
  bar->setBarChangeRate({1, 0});
  bar->setMidpoint({0, 0.1});
  for (BarCase c : {BarCase{0, {0, 0, 0, 1}}, BarCase{50, {0, 0, 0.5, 1}}, BarCase{100, {0, 0, 1, 1}}}) {
    bar->setPercentage(c.percent);
    Rect f = bar->visibleFraction();
    EXPECT_NEAR(f.minX(), c.visible.minX(), 1e-9) << c.percent;
    EXPECT_NEAR(f.size.width, c.visible.size.width, 1e-9) << c.percent;
    EXPECT_NEAR(f.minY(), 0, 1e-9);
    EXPECT_NEAR(f.size.height, 1, 1e-9);
  }
  bar->setMidpoint({0.5, 0.5});
  bar->setPercentage(50);
  EXPECT_NEAR(bar->visibleFraction().minX(), 0.25, 1e-9);
}

TEST(LabelTest, ContentSizeComesFromTheFontAndAMissingFontIsReported) {
  test::TestEngine t;
  auto l = Label::create("250", "f_none.ttf", 32);
  EXPECT_GT(l->contentSize().width, 0);
  Size three = l->contentSize();
  l->setString("12345");
  EXPECT_GT(l->contentSize().width, three.width);
  EXPECT_EQ(t.events("missing").size(), 1u);
}

}  // namespace
