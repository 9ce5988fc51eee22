/*
 * Checks the picture, motion, sound and popup effects by running the engine's clock to chosen
 * moments and reading node state or logged events there. The fixture registers pictures of known
 * size and runs an empty scene, whose layer takes the nodes under test. Effects only start when
 * called and then play out over frames, so each test calls one, runs some time and looks. Timed
 * changes are tested from both sides of their moment, because they can only happen on a frame
 * step.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "effects/Animations.h"
#include "effects/MyClass.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

// One step at 60 frames a second, used as the margin around a timed change.
constexpr double kFrame = 1.0 / 60;

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two eye pictures differ in size, so a swap shows in the sprite's content size.
    t.addPicture("open.png", 100, 50);
    t.addPicture("closed.png", 80, 30);
    t.addPicture("coin.png", 40, 40);
    layer = t.runPlainScene();
  }
  // Gives -1 when the file was never played, which no check for a time near the start of an effect
  // can accept.
  double firstSound(const std::string& file) const {
    for (const auto& e : t.events("sound"))
      if (e.str("file") == file) return e.t;
    return -1;
  }
  test::TestEngine t;
  Layer* layer = nullptr;
};

TEST_F(Effects, ChangetextureResizesAroundTheCentre) {
  auto* s = layer->add(Sprite::create("open.png"));
  s->setPosition(200, 300);
  Animations::changetexture(s, "closed.png");
  EXPECT_EQ(s->contentSize(), (Size{80, 30}));
  EXPECT_EQ(s->boundingBox().center(), (Vec2{200, 300}));
  // A picture that cannot be found leaves the sprite with the size it had, here that of
  // closed.png.
  Animations::changetexture(s, "missing.png");
  EXPECT_EQ(s->contentSize(), (Size{80, 30}));
}

TEST_F(Effects, RectSizeIgnoresScaleAndShiftsTheBox) {
  auto* s = layer->add(Sprite::create("open.png"));
  s->setPosition(200, 300);
  s->setScale(3);
  // The unscaled 100 by 50 picture centred on (200, 300) has its corner at (150, 275). The first
  // pair of numbers moves that corner to (170, 285), and the scale of 3 plays no part.
  EXPECT_EQ(Animations::rectSize(s, 20, 10, 0, 0), (Rect{170, 285, 100, 50}));
  // The second pair changes the size only: 100 - 20 = 80 and 50 + 10 = 60, with the corner left at
  // (150, 275).
  EXPECT_EQ(Animations::rectSize(s, 0, 0, -20, 10), (Rect{150, 275, 80, 60}));
}

TEST_F(Effects, ShakeTwiceReturnsHomeAndScaleUpDownStartsFromAnyScale) {
  auto* n = layer->add(std::make_unique<Node>());
  n->setPosition(50, 60);
  Animations::shake(n, 5, 5, 0.2);
  // Started while the first shake is still running, so the offsets add up: after 0.2 s x is 50 + 5
  // + 5 = 60. Both must undo just their own share for the node to end at 50 again.
  Animations::shake(n, 5, 5, 0.2);
  t.run(0.2);
  EXPECT_NEAR(n->position().x, 60, 1e-6);
  t.run(0.25);
  EXPECT_NEAR(n->position().x, 50, 1e-6);
  EXPECT_NEAR(n->position().y, 60, 1e-6);
  n->setScale(0.5);
  // From 0.5 the scale reaches 0.9 in the first second, passing 0.7 half way, and 1.1 a second
  // later.
  Animations::scaleUpDown2(n);
  t.run(0.5);
  EXPECT_NEAR(n->scale(), 0.7, 0.01);
  t.run(0.5);
  EXPECT_NEAR(n->scale(), 0.9, 0.01);
  t.run(1.0);
  EXPECT_NEAR(n->scale(), 1.1, 0.01);
}

TEST_F(Effects, EyesBlinkInTheDoubleBlinkRhythm) {
  auto* eyes = layer->add(Sprite::create("closed.png"));
  MyClass::eyeOpenClose(eyes, "open.png", "closed.png");
  struct Probe {
    double at;
    const char* image;
  } probes[] = {{0.1, "open.png"},   {0.3, "closed.png"}, {0.5, "open.png"},   {1.3, "open.png"},
                {1.5, "closed.png"}, {1.7, "open.png"},   {1.9, "closed.png"}, {3.3, "open.png"}};
  double start = t.now();
  for (const auto& p : probes) {
    // Runs only what is left until the probe's time, measured from the start, so rounding to whole
    // frames does not build up from probe to probe.
    t.run(start + p.at - t.now());
    EXPECT_EQ(eyes->imageFile(), p.image) << "at " << p.at;
  }
}

TEST_F(Effects, CoinsShowsTheOldNumberForHalfASecond) {
  auto* coin = layer->add(Sprite::create("coin.png"));
  coin->setVisible(false);
  auto* label = layer->add(Label::create("100", "f_MarkerFelt.ttf", 32));
  MyClass::coins(coin, label, 250);
  EXPECT_TRUE(coin->isVisible());
  EXPECT_EQ(coin->scale(), 2.0);
  EXPECT_EQ(t.sounds(), (std::vector<std::string>{"m_coin.mp3"}));
  // Stops two frames short of half a second; the three frames that follow end one frame past it,
  // so the number must change within that window.
  t.run(0.5 - 2 * kFrame);
  EXPECT_EQ(label->string(), "100");
  t.run(3 * kFrame);
  EXPECT_EQ(label->string(), "250");
  EXPECT_FALSE(coin->isVisible());
  EXPECT_EQ(coin->position(), (Vec2{320, 808}));
}

TEST_F(Effects, SparkingWithFiveNeverPlaysVoiceSixOrAbove) {
  auto* fx = layer->add(ParticleSystem::create("p_done.plist"));
  std::set<std::string> voices;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    // A new seed for each call varies the voice picked. With 200 seeds the set below can be
    // compared for equality, which proves that all five voices occur as well as that no higher one
    // does.
    t.engine().seedRandom(seed);
    MyClass::Sparking(fx, 5);
    t.frame();
  }
  const auto sounds = t.sounds();
  // rfind() with position 0 matches only at the start of the name, which leaves out the
  // m_sparking.mp3 played by each call.
  for (const auto& s : sounds)
    if (s.rfind("m_random_", 0) == 0) voices.insert(s);
  EXPECT_EQ(voices, (std::set<std::string>{"m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3",
                                           "m_random_4.mp3", "m_random_5.mp3"}));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "m_sparking.mp3"), 200);
}

TEST_F(Effects, SparkingRestartsTheEffectAndStopsItOneSecondLater) {
  // A duration of -1 means an effect without an end, so if it stops after a second, Sparking()
  // stopped it.
  std::ofstream(t.assetDir() / "glow.plist") << "<plist><dict><key>duration</key><real>-1</"
                                                "real><key>emissionRate</key><real>50</real></dict></plist>";
  auto* fx = layer->add(ParticleSystem::create("glow.plist"));
  // Stopped by hand first, so that emitting after the call proves a restart.
  fx->stopSystem();
  MyClass::Sparking(fx, 6);
  t.frame();
  EXPECT_TRUE(fx->isEmitting());
  t.run(1.0);
  EXPECT_FALSE(fx->isEmitting());
}

TEST_F(Effects, BuyCoinsDropsInWithABounce) {
  auto* panel = layer->add(std::make_unique<Node>());
  panel->setVisible(false);
  MyClass::buyCoins(panel);
  // The panel starts 1000 below the centre: 548 - 1000 = -452. It is at the centre by 0.6 s,
  // overshoots by 10 to 558 at 0.8 s and settles back on 548.
  EXPECT_EQ(panel->position(), (Vec2{320, -452}));
  EXPECT_TRUE(panel->isVisible());
  t.run(0.6);
  EXPECT_NEAR(panel->position().y, 548, 1);
  EXPECT_NEAR(panel->scale(), 1.0, 1e-6);
  t.run(0.2);
  EXPECT_NEAR(panel->position().y, 558, 1);
  t.run(0.25);
  EXPECT_EQ(panel->position(), (Vec2{320, 548}));
  EXPECT_EQ(t.sounds(), (std::vector<std::string>{"m_coin.mp3"}));
}

TEST_F(Effects, MiniGameBtnSwapsThePopupsAndLeavesTheHiddenOneLower) {
  auto* show = layer->add(std::make_unique<Node>());
  auto* hide = layer->add(std::make_unique<Node>());
  hide->setPosition(320, 548);
  MyClass::miniGameBtn(show, hide);
  // One popup enters from 1000 above the centre, 548 + 1000 = 1548, while the other leaves to 1000
  // below it, -452. The hidden one keeps that place and a scale of 0, so it must be placed and
  // scaled again before it is shown.
  EXPECT_EQ(show->position(), (Vec2{320, 1548}));
  t.run(1.1);
  EXPECT_EQ(show->position(), (Vec2{320, 548}));
  EXPECT_EQ(show->scale(), 1.0);
  EXPECT_EQ(hide->position(), (Vec2{320, -452}));
  EXPECT_EQ(hide->scale(), 0.0);
  EXPECT_FALSE(hide->isVisible());
  EXPECT_TRUE(t.sounds().empty());
}

TEST_F(Effects, LevelCompleteTimeline) {
  auto* popup = layer->add(std::make_unique<Node>());
  popup->setPosition(320, 1148);
  popup->setVisible(false);
  auto* fx = layer->add(ParticleSystem::create("p_final_screen.plist"));
  double start = t.now();
  MyClass::levelComplete(popup, fx);
  // The popup must stay hidden until 3.6 s; this stops two frames before that, and the next run
  // ends one frame after.
  t.run(3.6 - 2 * kFrame);
  EXPECT_FALSE(popup->isVisible());
  t.run(3 * kFrame);
  EXPECT_TRUE(popup->isVisible());
  // Measured from the start to drop the rounding of the runs above. At 4.9 s the popup is within
  // one unit of its place, and at 5.0 s exactly on it.
  t.run(start + 4.9 - t.now());
  EXPECT_NEAR(popup->position().y, 548, 1.0);
  t.run(0.1);
  EXPECT_EQ(popup->position(), (Vec2{320, 548}));
  EXPECT_EQ(popup->scale(), 1.0);
  // Events carry the time of the frame they happen in, so a frame and a half of slack is allowed.
  EXPECT_NEAR(firstSound("m_scene_done.mp3") - start, 0, 1.5 * kFrame);
  auto ads = t.events("ad");
  ASSERT_EQ(ads.size(), 2u);  // nothing cached yet: cache "gameover", show "home"
  EXPECT_NEAR(ads[0].t - start, 0.6, 1.5 * kFrame);
  EXPECT_EQ(ads[0].str("op"), "cache");
  EXPECT_EQ(ads[0].str("slot"), "gameover");
  EXPECT_EQ(ads[1].str("op"), "show");
  EXPECT_EQ(ads[1].str("slot"), "home");
}

}  // namespace
