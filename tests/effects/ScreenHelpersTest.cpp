/*
 * Checks the helpers that screens share, each test driving a real TestEngine on its own clock.
 * Sound requests end in a recording backend. The back-key latch and the touch listeners are tried
 * on a plain layer, and the girl is tried in two ways: built from pictures, or adopted from
 * sprites already on a screen. Time passes only through t.run, so a test acts, runs to just before
 * or after a deadline, and then reads picture names or counters. The mood tests depend on the
 * order of calls, because a later mood takes over from an earlier one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "defs/Layout.h"
#include "effects/Girl.h"
#include "effects/MyClass.h"
#include "effects/latchBackKey.h"
#include "effects/listenForTouches.h"
#include "effects/playSoundEffect.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

// One step of a 60-per-second clock, used as the margin by which the latch tests stop short of a
// deadline or pass it.
constexpr double kFrame = 1.0 / 60;

// Keeps what the backend was asked to play.
class HeardAudio : public Audio {
 public:
  struct Effect {
    std::string path;
    double pitch, pan, gain;
  };
  explicit HeardAudio(std::vector<Effect>& heard) : heard_(heard) {}
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void playEffect(const std::string& path, double pitch, double pan, double gain) override {
    heard_.push_back({path, pitch, pan, gain});
  }
  void stopAllEffects() override {}

 private:
  // The backend itself is moved into the engine, so the record lives outside it. The vector must
  // outlive the engine, which is why the test declares it first.
  std::vector<Effect>& heard_;
};

Backends withAudio(std::vector<HeardAudio::Effect>& heard) {
  Backends b;
  b.audio = std::make_unique<HeardAudio>(heard);
  return b;
}

TEST(SoundEffect, PlaysOnceAtNormalPitchCentredAtFullGain) {
  std::vector<HeardAudio::Effect> heard;
  test::TestEngine t(withAudio(heard));
  // One byte is enough: the file only has to exist, since HeardAudio never opens it.
  std::ofstream(t.assetDir() / "ding.mp3") << "x";
  playSoundEffect("ding.mp3");
  playSoundEffect("absent.mp3");
  // The engine's own list names what was asked for, so the absent file appears here although the
  // backend never hears of it.
  EXPECT_EQ(t.sounds(), (std::vector<std::string>{"ding.mp3", "absent.mp3"}));
  ASSERT_EQ(heard.size(), 1u);  // a missing file reaches no backend
  // The backend gets a resolved path, so only its last 8 characters, the length of "ding.mp3", are
  // compared.
  EXPECT_EQ(heard[0].path.substr(heard[0].path.size() - 8), "ding.mp3");
  EXPECT_EQ(heard[0].pitch, 1.0);
  EXPECT_EQ(heard[0].pan, 0.0);
  EXPECT_EQ(heard[0].gain, 1.0);
}

class BackKeyLatch : public ::testing::Test {
 protected:
  void SetUp() override { layer = t.runPlainScene(); }
  // Returns whether the key was taken. By default onCleared is an empty function, so latchBackKey
  // has to cope with having nothing to call.
  bool press(std::function<void()> onCleared = {}) {
    return latchBackKey(
        *layer, latch, [this] { ++taken; }, std::move(onCleared));
  }
  test::TestEngine t;
  Layer* layer = nullptr;
  bool latch = false;
  int taken = 0;
};

// The first press is at 0 s, the refused one at about 0.967 s, and the last at about 1.017 s. The
// refused press must not restart the second, or the latch would still be set at the end. Only the
// first and last presses count, so taken is 2.
TEST_F(BackKeyLatch, TakesOneKeyASecondOnTheGameClock) {
  int cleared = 0;
  EXPECT_TRUE(press([&] { ++cleared; }));
  EXPECT_TRUE(latch);
  EXPECT_FALSE(press());
  t.run(1.0 - 2 * kFrame);
  EXPECT_FALSE(press());
  EXPECT_TRUE(latch);
  EXPECT_EQ(cleared, 0);
  t.run(3 * kFrame);
  EXPECT_FALSE(latch);
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(press());
  EXPECT_EQ(taken, 2);
}

// The effect wipes the layer's actions and schedules while latchBackKey is still at work. If the
// clearing were lost with them, the latch would stay true and every later press would be refused.
TEST_F(BackKeyLatch, EffectsThatStopTheOwnersActionsDoNotCancelTheClearing) {
  const bool took = latchBackKey(*layer, latch, [this] {
    ++taken;
    layer->stopAllActionsAndSchedulesInTree();
  });
  EXPECT_TRUE(took);
  t.run(1.0 + kFrame);
  EXPECT_FALSE(latch);
}

// The latch has to be set before the effects run, so that a press made from inside them is refused
// like any other.
TEST_F(BackKeyLatch, TheEffectsSeeTheLatchAlreadySet) {
  bool seen = false;
  latchBackKey(*layer, latch, [&] { seen = latch; });
  EXPECT_TRUE(seen);
}

class TouchListening : public ::testing::Test {
 protected:
  void SetUp() override { layer = t.runPlainScene(); }
  test::TestEngine t;
  Layer* layer = nullptr;
};

// The node at z 1 hears the touch before the one at z 0. Returning true claims it, so "below"
// never enters the list, and the claimer goes on to get the move and the end at x = 40.
TEST_F(TouchListening, AClaimedTouchIsFollowedToItsEndAndKeptFromListenersBelow) {
  std::vector<std::string> seen;
  auto* below = layer->add(std::make_unique<Node>(), 0);
  auto* above = layer->add(std::make_unique<Node>(), 1);
  listenForTouches(*below, [&](const Touch&) {
    seen.push_back("below");
    return true;
  });
  listenForTouches(
      *above,
      [&](const Touch& touch) {
        seen.push_back("began " + std::to_string(static_cast<int>(touch.getLocation().x)));
        return true;
      },
      [&](const Touch&) { seen.push_back("moved"); },
      [&](const Touch& touch) {
        seen.push_back("ended " + std::to_string(static_cast<int>(touch.getLocation().x)));
      });
  t.engine().input().touchBegan({10, 20});
  t.engine().input().touchMoved({30, 20});
  t.engine().input().touchEnded({40, 20});
  EXPECT_EQ(seen, (std::vector<std::string>{"began 10", "moved", "ended 40"}));
}

// Returning false passes the touch down to the lower node, which claims it. That node gave no move
// or end handler, so the two calls after the beginning must pass without calling an empty
// function.
TEST_F(TouchListening, AnUnclaimedTouchGoesOnDownAndNeedsNoMoveOrEndHandlers) {
  std::vector<std::string> seen;
  auto* below = layer->add(std::make_unique<Node>(), 0);
  auto* above = layer->add(std::make_unique<Node>(), 1);
  listenForTouches(*below, [&](const Touch&) {
    seen.push_back("below");
    return true;
  });
  listenForTouches(*above, [&](const Touch&) {
    seen.push_back("above");
    return false;
  });
  t.engine().input().touchBegan({10, 20});
  t.engine().input().touchMoved({30, 20});
  t.engine().input().touchEnded({40, 20});
  EXPECT_EQ(seen, (std::vector<std::string>{"above", "below"}));
}

class GirlBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"body.png", "open.png", "closed.png", "hair.png", "lips.png", "up.png", "down.png"})
      t.addPicture(f, 640, 1096);
    layer = t.runPlainScene();
  }
  // Reads the children in drawing order, back to front, so a wrong z shows up as a wrong place in
  // the list.
  static std::vector<std::string> drawnParts(const Node* body) {
    std::vector<std::string> out;
    for (const Node* n : body->sortedChildren()) out.push_back(n->imageFile());
    return out;
  }
  test::TestEngine t;
  Layer* layer = nullptr;
};

const char* const kParts[] = {"hair.png", "lips.png"};

// Wings at z -1 sort before the eyes at z 3, and the parts follow in the order of kParts, which
// gives up, open, hair, lips.
TEST_F(GirlBuild, PartsSitAtHerCentreOverTheEyesInTableOrderWithWingsBehind) {
  const Girl::Pictures pictures{.body = "body.png",
                                .eyesOpen = "open.png",
                                .eyesClosed = "closed.png",
                                .parts = kParts,
                                .wingsUp = "up.png",
                                .wingsDown = "down.png",
                                .z = 3,
                                .wingsZ = -1};
  const Girl girl = Girl::build(*layer, pictures, {-320, 548});
  ASSERT_NE(girl.body, nullptr);
  EXPECT_EQ(girl.body->parent(), layer);
  EXPECT_EQ(girl.body->localZOrder(), 3);
  EXPECT_EQ(girl.body->position(), (Vec2{-320, 548}));
  EXPECT_EQ(drawnParts(girl.body), (std::vector<std::string>{"up.png", "open.png", "hair.png", "lips.png"}));
  // A part's position is in the body's own space, so it stays at kCanvasCentre even though the
  // body stands at x = -320.
  for (const auto& part : girl.body->children()) EXPECT_EQ(part->position(), kCanvasCentre);
  EXPECT_EQ(girl.eyes->localZOrder(), 3);
  EXPECT_EQ(girl.wings->localZOrder(), -1);
  t.run(0.3);  // both blink on the same rhythm: the second picture from 0.2 s
  EXPECT_EQ(girl.eyes->imageFile(), "closed.png");
  EXPECT_EQ(girl.wings->imageFile(), "down.png");
}

// With no wing pictures the pointer stays null, so code that uses girl.wings has to test it first.
TEST_F(GirlBuild, WithoutWingsSheHasNone) {
  const Girl::Pictures pictures{
      .body = "body.png", .eyesOpen = "open.png", .eyesClosed = "closed.png", .parts = kParts, .z = 3};
  const Girl girl = Girl::build(*layer, pictures, kCanvasCentre);
  EXPECT_EQ(girl.wings, nullptr);
  EXPECT_EQ(drawnParts(girl.body), (std::vector<std::string>{"open.png", "hair.png", "lips.png"}));
}

// A level-like screen: her layers, adopted with a few moods.
class GirlMoods : public ::testing::Test {
 protected:
  // Gets its girl member from GirlScreen; this is the object that Girl::of hands to effects
  // running on the screen.
  struct Screen : Layer, GirlScreen {};
  void SetUp() override {
    for (const char* f : {"open.png", "closed.png", "happy.png", "wide.png", "sleepy.png", "lips.png",
                          "laugh.png", "oh.png", "dose.png", "bed.png", "bed_sleepy.png", "bed_wide.png"})
      t.addPicture(f, 640, 1096);
    screen = t.runPlainScene()->add(std::make_unique<Screen>());
    eyes = screen->add(Sprite::create("closed.png"));
    lips = screen->add(Sprite::create("lips.png"));
    sparkle = screen->add(ParticleSystem::create("p_done.plist"));
  }
  // Returns the girl stored in the screen, not a temporary, so a test changes the same object that
  // the effects find.
  Girl& adopt(const Girl::Moods& moods) {
    screen->girl =
        Girl::adopt({.eyes = eyes, .lips = lips, .eyesOpen = "open.png", .eyesClosed = "closed.png"}, moods);
    return screen->girl;
  }
  // The eyes' picture, a space, then the lips' picture, as in "happy.png laugh.png".
  std::string face() const { return eyes->imageFile() + " " + lips->imageFile(); }

  test::TestEngine t;
  Screen* screen = nullptr;
  Sprite* eyes = nullptr;
  Sprite* lips = nullptr;
  ParticleSystem* sparkle = nullptr;
};

// Sleepy names no lips, so the lips keep the picture they had at adoption: "sleepy.png lips.png".
const Girl::Moods kMoods{.happy = {.eyes = "happy.png", .lips = "laugh.png"},
                         .surprised = {.eyes = "wide.png", .lips = "oh.png"},
                         .sleepy = {.eyes = "sleepy.png"}};

// Sparking is what praises her here. At 0.3 s the blink shows closed.png while the lips still
// laugh, so a mood replaces only the open eyes. The praise ends between 0.95 s and 1.05 s, and the
// blink carries on after it.
TEST_F(GirlMoods, PraiseMakesHerHappyForItsSecondAndTheBlinkKeepsItsRhythmOverIt) {
  adopt(kMoods);
  MyClass::Sparking(sparkle, 5);
  struct Probe {
    double at;
    const char* face;
  } probes[] = {{0.1, "happy.png laugh.png"},  {0.3, "closed.png laugh.png"}, {0.5, "happy.png laugh.png"},
                {0.95, "happy.png laugh.png"}, {1.05, "open.png lips.png"},   {1.5, "closed.png lips.png"}};
  const double start = t.now();
  for (const auto& p : probes) {
    // Runs only the time left to the probe, counted from start, so rounding to frames does not add
    // up. The probes must therefore be in rising order.
    t.run(start + p.at - t.now());
    EXPECT_EQ(face(), p.face) << "at " << p.at;
  }
}

TEST_F(GirlMoods, SurpriseLastsUntilTheCloseUpIsInUnlessAnotherMoodCameMeanwhile) {
  Girl& girl = adopt(kMoods);
  // At 0.1 s the blink has the eyes open, so face() shows the mood's eyes and not closed.png.
  t.run(0.1);
  girl.surprised();
  EXPECT_EQ(face(), "wide.png oh.png");
  girl.surpriseOver();
  EXPECT_EQ(face(), "open.png lips.png");
  girl.surprised();
  girl.praised();
  // Praise has replaced the surprise by now, so this late call must change nothing. When the
  // praise ends she returns to her resting face, not to the surprise.
  girl.surpriseOver();
  EXPECT_EQ(face(), "happy.png laugh.png");
  girl.praiseOver();
  EXPECT_EQ(face(), "open.png lips.png");
}

TEST_F(GirlMoods, TheCoinStoreAndAPopupSwappedInSurpriseHerUntilTheyHaveDroppedIn) {
  const struct {
    const char* name;
    std::function<void(Node*)> dropIn;
  } popups[] = {{"the coin store", [](Node* n) { MyClass::buyCoins(n); }},
                {"a popup swapped in",
                 [this](Node* n) { MyClass::miniGameBtn(n, screen->add(std::make_unique<Node>())); }}};
  adopt(kMoods);
  for (const auto& p : popups) {
    t.run(0.1);
    p.dropIn(screen->add(std::make_unique<Node>()));
    // Only the lips are checked, because a blink may have closed the eyes at any of these moments.
    // The surprise still holds 0.9 s after the drop begins and is gone at 1.05 s.
    EXPECT_EQ(lips->imageFile(), "oh.png") << p.name;
    t.run(0.9);
    EXPECT_EQ(lips->imageFile(), "oh.png") << p.name;
    t.run(0.15);
    EXPECT_EQ(lips->imageFile(), "lips.png") << p.name;
  }
}

// With praiseWakes set, the end of the first praise leads to the open eyes and not back to sleepy.
// levelDone then arrives during a praise, and the praiseOver that follows must not undo it. These
// moods set no atEnd, and the end mood comes out as Happy.
TEST_F(GirlMoods, TheFirstPraiseWakesHerAndTheLevelsEndMoodOutlastsLaterPraise) {
  Girl::Moods moods = kMoods;
  moods.atStart = Girl::Mood::Sleepy;
  moods.praiseWakes = true;
  Girl& girl = adopt(moods);
  t.run(0.1);
  EXPECT_EQ(face(), "sleepy.png lips.png");
  girl.praised();
  girl.praiseOver();
  EXPECT_EQ(face(), "open.png lips.png");
  girl.praised();
  girl.levelDone();
  girl.praiseOver();
  EXPECT_EQ(face(), "happy.png laugh.png");
  EXPECT_EQ(girl.mood(), Girl::Mood::Happy);
}

// The lips now show a picture that no mood put there, so praise must not replace it with
// laugh.png, nor surprise with oh.png, nor may the end of a mood bring lips.png back.
TEST_F(GirlMoods, APictureTheLevelPutOnHerStaysThroughEveryLaterMood) {
  Girl& girl = adopt(kMoods);
  lips->setTexture("dose.png");
  girl.praised();
  EXPECT_EQ(lips->imageFile(), "dose.png");
  girl.praiseOver();
  girl.surprised();
  EXPECT_EQ(lips->imageFile(), "dose.png");
  girl.surpriseOver();
  girl.levelDone();
  EXPECT_EQ(lips->imageFile(), "dose.png");
}

// Only a body is given, with no eyes or lips to change. The starting mood applies at adoption,
// before any time has run, and the end of a surprise returns to it. Asleep has no picture of its
// own, so the level's end falls back to bed.png.
TEST_F(GirlMoods, OnePictureOfHerSwapsWholeAndEndsOnThePictureSheWasBuiltWith) {
  auto* bed = screen->add(Sprite::create("bed.png"));
  screen->girl = Girl::adopt({.body = bed}, {.surprised = {.body = "bed_wide.png"},
                                             .sleepy = {.body = "bed_sleepy.png"},
                                             .atStart = Girl::Mood::Sleepy,
                                             .atEnd = Girl::Mood::Asleep});
  EXPECT_EQ(bed->imageFile(), "bed_sleepy.png");
  screen->girl.surprised();
  EXPECT_EQ(bed->imageFile(), "bed_wide.png");
  screen->girl.surpriseOver();
  EXPECT_EQ(bed->imageFile(), "bed_sleepy.png");
  screen->girl.levelDone();
  EXPECT_EQ(bed->imageFile(), "bed.png");
}

// Being on a Screen is not enough: until a girl is adopted there, the lookup gives null.
TEST_F(GirlMoods, EffectsFindHerOnlyOnAScreenWithHerMoods) {
  EXPECT_EQ(Girl::of(sparkle), nullptr);
  adopt(kMoods);
  EXPECT_EQ(Girl::of(sparkle), &screen->girl);
  auto* elsewhere = t.runPlainScene()->add(ParticleSystem::create("p_done.plist"));
  EXPECT_EQ(Girl::of(elsewhere), nullptr);
  MyClass::Sparking(elsewhere, 5);
  // Runs past the second that praise lasts, so both its start and its end happen on a screen where
  // there is no girl to tell.
  t.run(1.1);
}

}  // namespace
