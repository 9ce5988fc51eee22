#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "defs/MusicState.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/front/Scene_Loading.h"
#include "scenes/front/Scene_Selection.h"
#include "tests/support/LevelNodes.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kTol = 2 * kFrame;
constexpr int kButtonSize = 150;
// Where each level's button comes to rest.
const eng::Vec2 kLevelTargets[5] = {{120, 968}, {520, 968}, {320, 768}, {120, 548}, {520, 548}};

std::vector<double> timesOf(const test::TestEngine& t, const std::string& file) {
  std::vector<double> out;
  for (const auto& e : t.events("sound"))
    if (e.str("file") == file) out.push_back(e.t);
  return out;
}

std::vector<std::string> sceneChanges(const test::TestEngine& t) {
  std::vector<std::string> out;
  for (const auto& e : t.events("scene")) out.push_back(e.str("op") + " " + e.str("scene"));
  return out;
}

class Selection : public testing::Test {
 protected:
  void SetUp() override {
    for (int n = 1; n <= 5; ++n)
      t.addPicture("ss_btn_" + std::to_string(n) + ".png", kButtonSize, kButtonSize);
    std::ofstream(t.assetDir() / "p_done.plist")
        << "<?xml version=\"1.0\"?><plist "
           "version=\"1.0\"><dict><key>emissionRate</key><real>50</real></dict></plist>";
    t.director().runWithScene(Scene_Selection::createScene());
    t.frame();
    screen = static_cast<Scene_Selection*>(t.director().runningScene()->children().at(0).get());
    const test::LevelNodes f(screen);
    for (int i = 0; i < 5; ++i) levelButtons[i] = f.sprite("ss_btn_" + std::to_string(i + 1) + ".png");
    girl = f.sprite("ss_chr.png");
    eyes = f.sprite("ss_eyes_open.png");
    wings = f.sprite("ss_wings.png");
    sparkle = f.effect("p_done.plist");
  }
  // Buttons that have grown out so far.
  int popped() const {
    int n = 0;
    for (const eng::Sprite* b : levelButtons) n += b->scaleX() > 0;
    return n;
  }
  void runTo(double time) { t.run(time - t.now()); }
  std::string running() { return t.director().runningScene()->name(); }
  std::vector<double> levelWrites() const {
    std::vector<double> out;
    for (const auto& e : t.events("store"))
      if (e.str("key") == "level") out.push_back(e.num("value"));
    return out;
  }

  test::TestEngine t;
  Scene_Selection* screen = nullptr;
  // The screen's nodes, found in its tree by picture.
  std::array<eng::Sprite*, 5> levelButtons{};
  eng::Sprite* girl = nullptr;
  eng::Sprite* eyes = nullptr;
  eng::Sprite* wings = nullptr;
  eng::ParticleSystem* sparkle = nullptr;
};

TEST_F(Selection, BuildsItsElementsAndPreparesTheHomeInterstitial) {
  auto ads = t.events("ad");
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].str("op"), "cache");
  EXPECT_EQ(ads[0].str("slot"), "home");
  EXPECT_NEAR(ads[0].t, 0.0, 1e-9);

  EXPECT_EQ(screen->children().at(0)->position(), (eng::Vec2{320, 548}));
  EXPECT_EQ(screen->children().at(0)->localZOrder(), 1);

  for (int i = 0; i < 5; ++i) {
    eng::Sprite* b = levelButtons[i];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->imageFile(), "ss_btn_" + std::to_string(i + 1) + ".png");
    EXPECT_EQ(b->parent(), screen);
    EXPECT_EQ(b->localZOrder(), 5);
    EXPECT_DOUBLE_EQ(b->scaleX(), 0.0);
    EXPECT_NEAR(b->position().x, 320, 1e-9);
    EXPECT_NEAR(b->position().y, 348, 1e-9);
  }

  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->localZOrder(), 3);
  EXPECT_NEAR(girl->position().x, -320, 1e-9);
  const auto& parts = girl->children();
  ASSERT_EQ(parts.size(), 6u);
  const std::vector<std::string> partFiles = {"ss_eyes_open.png", "ss_hairs.png", "ss_lips.png",
                                              "ss_arms.png",      "ss_dress.png", "ss_wings.png"};
  const std::vector<int> partZ = {3, 3, 3, 3, 3, -1};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i]->position(), (eng::Vec2{320, 548})) << i;
    EXPECT_EQ(parts[i]->localZOrder(), partZ[i]) << i;
  }
  EXPECT_EQ(parts[0].get(), eyes);
  EXPECT_EQ(parts[5].get(), wings);
  // The pictures are looked up in this order (each one missing here is reported once, in order).
  std::vector<std::string> asked;
  for (const auto& e : t.events("missing")) asked.push_back(e.str("file"));
  std::vector<std::string> expected = {"ss_bg.jpg", "ss_chr.png"};
  expected.insert(expected.end(), partFiles.begin(), partFiles.end());
  EXPECT_EQ(asked, expected);

  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->localZOrder(), 50);
  EXPECT_EQ(sparkle->file(), "p_done.plist");
  EXPECT_FALSE(sparkle->isEmitting());
}

TEST_F(Selection, GirlSlidesInAndTheSelectSoundPlaysAtOneSecond) {
  runTo(1.5);
  EXPECT_NEAR(girl->position().x, 0, 320 * kTol);
  runTo(2.0 + kTol);
  EXPECT_NEAR(girl->position().x, 320, 1e-6);
  EXPECT_NEAR(girl->position().y, 548, 1e-6);
  auto select = timesOf(t, "m_select.mp3");
  ASSERT_EQ(select.size(), 1u);
  EXPECT_NEAR(select[0], 1.0, kTol);
}

TEST_F(Selection, ButtonsPopOutOneAfterAnotherThenTheRectanglesAreCaptured) {
  const double pops[] = {3.0, 3.3, 3.6, 3.9, 4.2};
  for (int i = 0; i < 5; ++i) {
    runTo(pops[i] - kFrame);
    EXPECT_DOUBLE_EQ(levelButtons[i]->scaleX(), 0.0) << "button " << i;
    EXPECT_EQ(popped(), i);
    runTo(pops[i] + kTol);
    EXPECT_GT(levelButtons[i]->scaleX(), 0.0) << "button " << i;
    EXPECT_EQ(popped(), i + 1);
  }
  runTo(4.7 - kFrame);
  // The first button has settled at its target, at full size.
  EXPECT_NEAR(levelButtons[0]->position().x, 120, 1e-6);
  EXPECT_NEAR(levelButtons[0]->position().y, 968, 1e-6);
  EXPECT_DOUBLE_EQ(levelButtons[0]->scaleX(), 1.0);
  runTo(4.7 + kTol);

  // Each pop sounds when its button has grown (0.4 s after it starts), and the capture sounds at 4.7 s.
  const std::vector<double> expected = {3.4, 3.7, 4.0, 4.3, 4.6, 4.7};
  for (const char* file : {"m_btn.mp3", "m_popUp.mp3"}) {
    auto got = timesOf(t, file);
    ASSERT_EQ(got.size(), expected.size()) << file;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], kTol) << file << " " << i;
  }
  runTo(5.0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(levelButtons[i]->position().x, kLevelTargets[i].x, 1e-6);
    EXPECT_NEAR(levelButtons[i]->position().y, kLevelTargets[i].y, 1e-6);
    EXPECT_DOUBLE_EQ(levelButtons[i]->scaleX(), 1.0);
  }
}

// A button's touch box is its box when the last pop has sounded: the first four at rest, at full size;
// the last taken mid-wiggle, shrunk to about 0.9 and pushed about 20 points right.
struct BoxCase {
  int button;
  eng::Vec2 offset;  // from the button's resting centre
  bool hits;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << "button " << c.button << " " << c.offset.x; }

class SelectionBoxes : public Selection, public testing::WithParamInterface<BoxCase> {};

TEST_P(SelectionBoxes, ATouchCountsInsideTheBoxTakenAtTheCapture) {
  const BoxCase& c = GetParam();
  runTo(5.0);
  t.tap(kLevelTargets[c.button] + c.offset);
  EXPECT_EQ(levelWrites(),
            c.hits ? std::vector<double>{static_cast<double>(c.button)} : std::vector<double>{});
}

INSTANTIATE_TEST_SUITE_P(Capture, SelectionBoxes,
                         testing::Values(BoxCase{0, {-74, 0}, true}, BoxCase{0, {74, 74}, true},
                                         BoxCase{0, {-77, 0}, false}, BoxCase{3, {0, -77}, false},
                                         BoxCase{4, {82, 0}, true}, BoxCase{4, {-60, 0}, false},
                                         BoxCase{4, {20, 0}, true}));

TEST_F(Selection, TouchesBeforeTheCaptureDoNothingEvenOnAVisibleButton) {
  runTo(4.0);
  ASSERT_DOUBLE_EQ(levelButtons[0]->scaleX(), 1.0);
  t.tapNode(levelButtons[0]);
  t.tap({0, 0});  // the corner of every rectangle not captured yet
  runTo(7.0);
  EXPECT_TRUE(levelWrites().empty());
  EXPECT_TRUE(timesOf(t, "m_click.mp3").empty());
  EXPECT_FALSE(sparkle->isEmitting());
  EXPECT_EQ(sceneChanges(t), (std::vector<std::string>{"run Scene_Selection"}));
  EXPECT_EQ(t.events("effects_stop").size(), 2u);  // the handler still ran
}

TEST_F(Selection, TouchingAButtonStoresItsLevelAndLoadsAfterThePressAnimation) {
  runTo(5.0);
  eng::Vec2 p = kLevelTargets[2] + eng::Vec2{10, -5};
  t.tap(p);
  auto writes = t.events("store");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].str("key"), "level");
  EXPECT_EQ(writes[0].num("value"), 2);
  EXPECT_EQ(timesOf(t, "m_click.mp3").size(), 1u);
  EXPECT_TRUE(sparkle->isEmitting());
  EXPECT_EQ(sparkle->position(), p);

  runTo(5.5);
  EXPECT_NEAR(levelButtons[2]->scaleX(), 0.9, 0.01);
  EXPECT_NEAR(levelButtons[2]->scaleY(), 0.8, 0.01);
  runTo(6.4 - kTol);
  EXPECT_EQ(running(), "Scene_Selection");
  runTo(6.4 + kTol);
  EXPECT_EQ(sceneChanges(t), (std::vector<std::string>{"run Scene_Selection", "replace Scene_Loading"}));
  EXPECT_NEAR(t.events("scene").back().t, 6.4, kTol);
  EXPECT_TRUE(t.director().inTransition());
  runTo(6.4 + 0.8 - kTol);
  EXPECT_TRUE(t.director().inTransition());
  runTo(6.4 + 0.8 + kTol);
  EXPECT_FALSE(t.director().inTransition());
}

TEST_F(Selection, TheLastOfTwoButtonsTouchedInARowDecidesTheLevel) {
  runTo(5.0);
  t.tap(kLevelTargets[0]);
  runTo(5.2);
  t.tap(kLevelTargets[4]);
  EXPECT_EQ(levelWrites(), (std::vector<double>{0, 4}));
  runTo(6.4 + 7.0 + 0.8 + kTol);
  EXPECT_EQ(sceneChanges(t), (std::vector<std::string>{"run Scene_Selection", "replace Scene_Loading",
                                                       "replace Scene_Sleeping_Section"}));
  auto scenes = t.events("scene");
  EXPECT_NEAR(scenes[1].t, 6.4, kTol);
  EXPECT_NEAR(scenes[2].t, 6.4 + 7.0, 2 * kTol);
}

TEST_F(Selection, ATouchOutsideEveryButtonOnlyStopsSoundEffects) {
  runTo(5.0);
  auto before = t.log().history().size();
  t.tap({320, 100});
  t.tap({320, 968});  // between the two top buttons
  auto history = t.log().history();
  ASSERT_EQ(history.size(), before + 2);
  EXPECT_EQ(history[before].ev, "effects_stop");
  EXPECT_EQ(history[before + 1].ev, "effects_stop");
  runTo(8.0);
  EXPECT_TRUE(levelWrites().empty());
  EXPECT_FALSE(sparkle->isEmitting());
  EXPECT_EQ(running(), "Scene_Selection");
}

TEST_F(Selection, BackKeyTwiceWithinASecondGoesHomeOnce) {
  runTo(3.5);
  t.engine().input().keyReleased(eng::KeyCode::Other);
  EXPECT_TRUE(timesOf(t, "m_click.mp3").empty());
  t.back();
  t.back();
  EXPECT_EQ(timesOf(t, "m_click.mp3").size(), 1u) << "the second press is latched";
  EXPECT_EQ(t.events("ad").size(), 1u);  // only the cache at creation: "showSlot1" asks for nothing
  runTo(3.5 + kTol);
  EXPECT_EQ(sceneChanges(t), (std::vector<std::string>{"run Scene_Selection", "replace Scene_Home"}));
  runTo(3.5 + 1.0 - kTol);
  EXPECT_TRUE(t.director().inTransition());
  t.back();  // no input reaches either screen during the fade
  runTo(3.5 + 1.0 + kTol);
  EXPECT_FALSE(t.director().inTransition());
  EXPECT_EQ(running(), "Scene_Home");
  EXPECT_EQ(timesOf(t, "m_click.mp3").size(), 1u);
  EXPECT_EQ(t.events("scene").size(), 2u);
}

TEST_F(Selection, BackKeyDuringThePressAnimationWinsOverTheLoadingScreen) {
  runTo(5.0);
  t.tap(kLevelTargets[1]);
  runTo(5.6);
  t.back();
  runTo(9.0);
  EXPECT_EQ(levelWrites(), (std::vector<double>{1}));
  EXPECT_EQ(sceneChanges(t), (std::vector<std::string>{"run Scene_Selection", "replace Scene_Home"}));
  EXPECT_EQ(running(), "Scene_Home");
}

}  // namespace

struct TuneCase {
  const char* name;
  const char* playing;  // the tune started before the selection, "" for none
  int musicSwitch;
  std::vector<std::string> started;  // the tunes the selection starts
};

class SelectionTune : public testing::TestWithParam<TuneCase> {};

TEST_P(SelectionTune, TheDaysTuneComesBackAfterTheNightOnlyWithTheSwitchOn) {
  const TuneCase& c = GetParam();
  test::TestEngine t;
  setMusicState(c.musicSwitch);
  if (*c.playing) t.engine().audio().playBackgroundMusic(c.playing, true);
  const auto before = t.events("music").size();
  t.director().runWithScene(Scene_Selection::createScene());
  t.run(1.0);
  std::vector<std::string> started;
  const auto music = t.events("music");
  for (std::size_t i = before; i < music.size(); ++i) started.push_back(music[i].str("file"));
  EXPECT_EQ(started, c.started);
  setMusicState(1);
}

INSTANTIATE_TEST_SUITE_P(Tunes, SelectionTune,
                         testing::Values(TuneCase{"after_the_night_level", "m_night.mp3", 1, {"m_bg.mp3"}},
                                         TuneCase{"day_tune_playing", "m_bg.mp3", 1, {}},
                                         TuneCase{"switch_off", "m_night.mp3", 0, {}},
                                         TuneCase{"no_tune_started", "", 1, {}}),
                         [](const testing::TestParamInfo<TuneCase>& row) {
                           return std::string(row.param.name);
                         });
