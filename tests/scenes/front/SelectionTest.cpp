/*
 * Runs the level selection screen on a test engine and checks it by its public fields and by the
 * engine's event log. The tests follow one timeline: the girl slides in, the cards pop out one by
 * one, their touch rectangles are captured, and only then does a touch choose a level, which is
 * stored at once and loaded after the press animation. Times are absolute seconds on the engine's
 * clock, so the steps of a test must go forward. The tune cases at the end build their own engine,
 * because the music has to be set up before the screen exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "defs/Levels.h"
#include "defs/MusicState.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "scenes/front/Scene_Loading.h"
#include "scenes/front/Scene_Selection.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Two frames, about 0.033 s: things happen on whole frames, so a planned time can be missed by a
// little.
constexpr double kTol = 2 * kFrame;
constexpr int kButtonSize = 150;

// In the order of the log, and empty when the file was not played, so the size also serves as a
// count.
std::vector<double> timesOf(const test::TestEngine& t, const std::string& file) {
  std::vector<double> out;
  for (const auto& e : t.events("sound"))
    if (e.str("file") == file) out.push_back(e.t);
  return out;
}

// Gives entries such as "replace Scene_Loading", so one comparison checks the kind, the target and
// the order of all changes.
std::vector<std::string> sceneChanges(const test::TestEngine& t) {
  std::vector<std::string> out;
  for (const auto& e : t.events("scene")) out.push_back(e.str("op") + " " + e.str("scene"));
  return out;
}

class Selection : public testing::Test {
 protected:
  void SetUp() override {
    // Only the card pictures are supplied. The others stay missing, and the first test uses the
    // reports of them to read the order of lookups.
    for (const LevelConfig& l : kLevels) t.addPicture(l.card.picture, kButtonSize, kButtonSize);
    // A particle file with nothing but an emission rate. The temporary stream closes at the end of
    // the statement, so the file is complete before the screen is created.
    std::ofstream(t.assetDir() / "p_done.plist")
        << "<?xml version=\"1.0\"?><plist "
           "version=\"1.0\"><dict><key>emissionRate</key><real>50</real></dict></plist>";
    t.director().runWithScene(Scene_Selection::createScene());
    t.frame();
    // The cast is unchecked: it relies on createScene() putting the Scene_Selection layer first
    // among the scene's children.
    screen = static_cast<Scene_Selection*>(t.director().runningScene()->children().at(0).get());
  }
  // Takes a point in time, not a duration. A time already past would give a negative run, so calls
  // must go in rising order.
  void runTo(double time) { t.run(time - t.now()); }
  std::string running() { return t.director().runningScene()->name(); }
  // Every write is kept in order, repeats included, so a test sees earlier choices as well as the
  // one that counts in the end.
  std::vector<double> levelWrites() const {
    std::vector<double> out;
    for (const auto& e : t.events("store"))
      if (e.str("key") == "level") out.push_back(e.num("value"));
    return out;
  }

  test::TestEngine t;
  // Owned by the running scene; not to be used once another scene has taken its place.
  Scene_Selection* screen = nullptr;
};

TEST_F(Selection, BuildsItsElementsAndPreparesTheHomeInterstitial) {
  auto ads = t.events("ad");
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].str("op"), "cache");
  EXPECT_EQ(ads[0].str("slot"), "home");
  EXPECT_NEAR(ads[0].t, 0.0, 1e-9);

  EXPECT_EQ(screen->children().at(0)->position(), (eng::Vec2{320, 548}));
  EXPECT_EQ(screen->children().at(0)->localZOrder(), 1);

  // All cards wait at one point with scale 0, and their rectangles are still empty; an empty
  // rectangle means "not captured yet" in the tests below.
  for (int i = 0; i < kLevelCount; ++i) {
    eng::Sprite* b = screen->levelButtons[i];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->imageFile(), kLevels[static_cast<std::size_t>(i)].card.picture);
    EXPECT_EQ(b->parent(), screen);
    EXPECT_EQ(b->localZOrder(), 5);
    EXPECT_DOUBLE_EQ(b->scaleX(), 0.0);
    EXPECT_NEAR(b->position().x, 320, 1e-9);
    EXPECT_NEAR(b->position().y, 348, 1e-9);
    EXPECT_EQ(screen->levelRects[i], eng::Rect());
  }
  for (std::size_t i = 0; i < kLevels.size(); ++i) EXPECT_EQ(screen->levelTargets[i], kLevels[i].card.place);
  // The index of the last card popped, so -1 stands for none.
  EXPECT_EQ(screen->popIndex, -1);
  EXPECT_FALSE(screen->backKeyLatch);

  ASSERT_NE(screen->girl, nullptr);
  EXPECT_EQ(screen->girl->localZOrder(), 3);
  // One canvas width (640) to the left of her final place at x = 320.
  EXPECT_NEAR(screen->girl->position().x, -320, 1e-9);
  const auto& parts = screen->girl->children();
  ASSERT_EQ(parts.size(), 6u);
  const std::vector<std::string> partFiles = {"ss_eyes_open.png", "ss_hairs.png", "ss_lips.png",
                                              "ss_arms.png",      "ss_dress.png", "ss_wings.png"};
  // The wings are last in the list but lie behind the other parts, by their -1.
  const std::vector<int> partZ = {3, 3, 3, 3, 3, -1};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i]->position(), (eng::Vec2{320, 548})) << i;
    EXPECT_EQ(parts[i]->localZOrder(), partZ[i]) << i;
  }
  EXPECT_EQ(parts[0].get(), screen->eyes);
  EXPECT_EQ(parts[5].get(), screen->wings);
  // The pictures are looked up in this order (each one missing here is reported once, in order).
  std::vector<std::string> asked;
  for (const auto& e : t.events("missing")) asked.push_back(e.str("file"));
  // The card pictures do not appear here because SetUp supplies them.
  std::vector<std::string> expected = {"ss_bg.jpg", "ss_chr.png"};
  expected.insert(expected.end(), partFiles.begin(), partFiles.end());
  EXPECT_EQ(asked, expected);

  ASSERT_NE(screen->sparkle, nullptr);
  EXPECT_EQ(screen->sparkle->localZOrder(), 50);
  EXPECT_EQ(screen->sparkle->file(), "p_done.plist");
  EXPECT_FALSE(screen->sparkle->isEmitting());
}

TEST_F(Selection, GirlSlidesInAndTheSelectSoundPlaysAtOneSecond) {
  runTo(1.5);
  // Halfway between -320 and 320, as for a slide from 1 s to 2 s. The slack is 320 / 30, about
  // 10.7 points, which is one frame's way at 640 points a second.
  EXPECT_NEAR(screen->girl->position().x, 0, 320 * kTol);
  runTo(2.0 + kTol);
  EXPECT_NEAR(screen->girl->position().x, 320, 1e-6);
  EXPECT_NEAR(screen->girl->position().y, 548, 1e-6);
  auto select = timesOf(t, "m_select.mp3");
  ASSERT_EQ(select.size(), 1u);
  EXPECT_NEAR(select[0], 1.0, kTol);
}

TEST_F(Selection, ButtonsPopOutOneAfterAnotherThenTheRectanglesAreCaptured) {
  // A card every 0.3 s from 3 s, then the capture half a second after the last.
  auto pop = [](int i) { return 3.0 + 0.3 * i; };
  // With five cards the last pops at 3.0 + 4 * 0.3 = 4.2 s, and the capture comes at 4.7 s.
  const double capture = pop(kLevelCount - 1) + 0.5;
  // Looks one frame before and two frames after each pop, so a card that comes early fails as well
  // as one that comes late.
  for (int i = 0; i < kLevelCount; ++i) {
    runTo(pop(i) - kFrame);
    EXPECT_DOUBLE_EQ(screen->levelButtons[i]->scaleX(), 0.0) << "button " << i;
    EXPECT_EQ(screen->popIndex, i - 1);
    runTo(pop(i) + kTol);
    EXPECT_GT(screen->levelButtons[i]->scaleX(), 0.0) << "button " << i;
    EXPECT_EQ(screen->popIndex, i);
  }
  runTo(capture - kFrame);
  EXPECT_EQ(screen->levelRects[0], eng::Rect());
  // The first button has settled at its target, at full size.
  EXPECT_NEAR(screen->levelButtons[0]->position().x, kLevels[0].card.place.x, 1e-6);
  EXPECT_NEAR(screen->levelButtons[0]->position().y, kLevels[0].card.place.y, 1e-6);
  EXPECT_DOUBLE_EQ(screen->levelButtons[0]->scaleX(), 1.0);
  runTo(capture + kTol);
  // Leaves out the last card, which is still moving at the capture. The one before it has had 0.8
  // s since its pop and is at rest.
  for (int i = 0; i + 1 < kLevelCount; ++i) {
    const eng::Rect& r = screen->levelRects[i];
    EXPECT_NEAR(r.center().x, screen->levelTargets[i].x, 1e-6) << "button " << i;
    EXPECT_NEAR(r.center().y, screen->levelTargets[i].y, 1e-6) << "button " << i;
    EXPECT_NEAR(r.size.width, kButtonSize, 1e-6) << "button " << i;
    EXPECT_NEAR(r.size.height, kButtonSize, 1e-6) << "button " << i;
  }
  // The last one is taken mid-wiggle: shrunk to about 0.9 and pushed about 20 points right.
  eng::Rect last = screen->levelRects[kLevelCount - 1];
  // This card popped 0.5 s ago and took 0.4 s to grow, so it is 0.1 s into its wiggle; hence the
  // wide slack of 4 points.
  EXPECT_NEAR(last.center().x, kLevels.back().card.place.x + 20, 4);
  EXPECT_NEAR(last.center().y, kLevels.back().card.place.y, 1e-6);
  EXPECT_NEAR(last.size.width, 0.9 * kButtonSize, 4);

  // Each pop sounds when its button has grown (0.4 s after it starts), and the capture sounds too.
  std::vector<double> expected;
  // For the first cards 3.4 s and 3.7 s. The last of these comes 0.1 s before the capture, so the
  // list stays in rising order.
  for (int i = 0; i < kLevelCount; ++i) expected.push_back(pop(i) + 0.4);
  expected.push_back(capture);
  for (const char* file : {"m_btn.mp3", "m_popUp.mp3"}) {
    auto got = timesOf(t, file);
    ASSERT_EQ(got.size(), expected.size()) << file;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], kTol) << file << " " << i;
  }
  runTo(capture + 0.3);
  for (int i = 0; i < kLevelCount; ++i) {
    EXPECT_NEAR(screen->levelButtons[i]->position().x, screen->levelTargets[i].x, 1e-6);
    EXPECT_NEAR(screen->levelButtons[i]->position().y, screen->levelTargets[i].y, 1e-6);
    EXPECT_DOUBLE_EQ(screen->levelButtons[i]->scaleX(), 1.0);
  }
}

TEST_F(Selection, TouchesBeforeTheCaptureDoNothingEvenOnAVisibleButton) {
  // The first card has been out for a second and is at full size, but the capture has not happened
  // yet.
  runTo(4.0);
  ASSERT_DOUBLE_EQ(screen->levelButtons[0]->scaleX(), 1.0);
  t.tapNode(screen->levelButtons[0]);
  t.tap({0, 0});  // the corner of every rectangle not captured yet
  // Goes past the capture and well past the 1.4 s a touch takes to load, so a late effect of the
  // taps would show.
  runTo(7.0);
  EXPECT_TRUE(levelWrites().empty());
  EXPECT_TRUE(timesOf(t, "m_click.mp3").empty());
  EXPECT_FALSE(screen->sparkle->isEmitting());
  EXPECT_EQ(sceneChanges(t), (std::vector<std::string>{"run Scene_Selection"}));
  EXPECT_EQ(t.events("effects_stop").size(), 2u);  // the handler still ran
}

TEST_F(Selection, TouchingAButtonStoresItsLevelAndLoadsAfterThePressAnimation) {
  runTo(5.0);
  // Off the centre on purpose: the sparkle must appear at the touch itself, not in the middle of
  // the card.
  eng::Vec2 p = screen->levelRects[2].center() + eng::Vec2{10, -5};
  t.tap(p);
  auto writes = t.events("store");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].str("key"), "level");
  // The stored level is the card's index, counted from 0.
  EXPECT_EQ(writes[0].num("value"), 2);
  EXPECT_EQ(timesOf(t, "m_click.mp3").size(), 1u);
  EXPECT_TRUE(screen->sparkle->isEmitting());
  EXPECT_EQ(screen->sparkle->position(), p);

  runTo(5.5);
  EXPECT_NEAR(screen->levelButtons[2]->scaleX(), 0.9, 0.01);
  EXPECT_NEAR(screen->levelButtons[2]->scaleY(), 0.8, 0.01);
  // The change comes 1.4 s after the touch at 5.0 s, and the fade then lasts 0.8 s, until 7.2 s.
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
  t.tap(screen->levelRects[0].center());
  runTo(5.2);
  t.tap(screen->levelRects[4].center());
  // Both touches write their level at once, so the later one simply replaces the earlier value.
  EXPECT_EQ(levelWrites(), (std::vector<double>{0, 4}));
  // 6.4 s is counted from the first touch; the second does not put the loading off or start
  // another. Loading then stays for 7 s, and 0.8 s covers the fade.
  runTo(6.4 + 7.0 + 0.8 + kTol);
  EXPECT_EQ(sceneChanges(t), (std::vector<std::string>{"run Scene_Selection", "replace Scene_Loading",
                                                       "replace Scene_Sleeping_Section"}));
  auto scenes = t.events("scene");
  EXPECT_NEAR(scenes[1].t, 6.4, kTol);
  // Twice the usual slack, since this time also carries any delay of the change before it.
  EXPECT_NEAR(scenes[2].t, 6.4 + 7.0, 2 * kTol);
}

TEST_F(Selection, ATouchOutsideEveryButtonOnlyStopsSoundEffects) {
  runTo(5.0);
  // The whole log is counted, not just the sounds, so anything else a touch outside set off would
  // fail the test.
  auto before = t.log().history().size();
  // Above the cards, and a point among them that no card covers.
  auto uncovered = [this] {
    // Tries a grid of points 20 apart, starting at (10, 1090), and takes the first outside all
    // captured rectangles.
    for (double y = 1090; y > 0; y -= 20)
      for (double x = 10; x < 640; x += 20)
        if (std::none_of(screen->levelRects.begin(), screen->levelRects.end(), [&](const eng::Rect& r) {
              return r.contains({x, y});
            }))
          return eng::Vec2{x, y};
    return eng::Vec2{};
  };
  t.tap({320, 100});
  t.tap(uncovered());
  auto history = t.log().history();
  // An ASSERT, because the lines below index into the two new entries.
  ASSERT_EQ(history.size(), before + 2);
  EXPECT_EQ(history[before].ev, "effects_stop");
  EXPECT_EQ(history[before + 1].ev, "effects_stop");
  runTo(8.0);
  EXPECT_TRUE(levelWrites().empty());
  EXPECT_FALSE(screen->sparkle->isEmitting());
  EXPECT_EQ(running(), "Scene_Selection");
}

TEST_F(Selection, BackKeyTwiceWithinASecondGoesHomeOnce) {
  runTo(3.5);
  t.engine().input().keyReleased(eng::KeyCode::Other);
  EXPECT_TRUE(timesOf(t, "m_click.mp3").empty());
  EXPECT_FALSE(screen->backKeyLatch);
  // Two presses with no frame between them: the first sets the latch, and the second finds it set
  // and makes no click.
  t.back();
  t.back();
  EXPECT_TRUE(screen->backKeyLatch);
  EXPECT_EQ(timesOf(t, "m_click.mp3").size(), 1u);
  EXPECT_EQ(t.events("ad").size(), 1u);  // only the cache at creation: "showSlot1" asks for nothing
  runTo(3.5 + kTol);
  EXPECT_EQ(sceneChanges(t), (std::vector<std::string>{"run Scene_Selection", "replace Scene_Home"}));
  // The fade to Home takes 1 s, longer than the 0.8 s to Loading.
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
  t.tap(screen->levelRects[1].center());
  // The touch at 5.0 s would load at 6.4 s, so the key comes in between. Running on to 9 s shows
  // that the pending load is dropped, while the level already written stays.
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

// Has no use for the Selection fixture, whose SetUp creates the screen before a tune could be
// playing.
class SelectionTune : public testing::TestWithParam<TuneCase> {};

TEST_P(SelectionTune, TheDaysTuneComesBackAfterTheNightOnlyWithTheSwitchOn) {
  const TuneCase& c = GetParam();
  test::TestEngine t;
  setMusicState(c.musicSwitch);
  // Looks at the first character, so "" starts nothing.
  if (*c.playing) t.engine().audio().playBackgroundMusic(c.playing, true);
  // The tune started above may be in the log too, so only later entries count as the screen's own.
  const auto before = t.events("music").size();
  t.director().runWithScene(Scene_Selection::createScene());
  t.run(1.0);
  std::vector<std::string> started;
  const auto music = t.events("music");
  for (std::size_t i = before; i < music.size(); ++i) started.push_back(music[i].str("file"));
  EXPECT_EQ(started, c.started);
  // Puts the switch back on for the tests that follow. The check above is an EXPECT, so this line
  // is reached even when it fails.
  setMusicState(1);
}

// Only the night tune with the switch on brings the day's tune back; each other row changes one
// condition and expects no start.
INSTANTIATE_TEST_SUITE_P(Tunes, SelectionTune,
                         testing::Values(TuneCase{"after_the_night_level", "m_night.mp3", 1, {"m_bg.mp3"}},
                                         TuneCase{"day_tune_playing", "m_bg.mp3", 1, {}},
                                         TuneCase{"switch_off", "m_night.mp3", 0, {}},
                                         TuneCase{"no_tune_started", "", 1, {}}),
                         [](const testing::TestParamInfo<TuneCase>& row) {
                           // GoogleTest allows only letters, digits and underscores here, so the
                           // case names must keep to them and be unique.
                           return std::string(row.param.name);
                         });
