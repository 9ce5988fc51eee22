/*
 * Checks spoken lines: when an instruction starts, what cuts it short and how it gives way to
 * praise. The fixture puts in an audio backend where every effect lasts two seconds, so a test
 * knows at each moment whether a line is still speaking. Stops are seen in two places, the
 * engine's event log and the backend's own list. The rule throughout is that a line still speaking
 * is stopped once, and a line that has ended or not begun is not stopped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "defs/MusicState.h"
#include "effects/speakInstruction.h"
#include "engine/director/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/services/Audio.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

constexpr double kLineLength = 2.0;

// Every effect lasts two seconds; keeps the files it was asked to stop.
class TimedAudio : public Audio {
 public:
  explicit TimedAudio(std::vector<std::string>& stopped) : stopped_(stopped) {}
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void playEffect(const std::string&, double, double, double) override {}
  void stopAllEffects() override {}
  // Records the path only; the end of a line comes from the length reported below, not from this
  // call.
  void stopEffect(const std::string& path) override { stopped_.push_back(path); }
  double effectLength(const std::string&) override { return kLineLength; }

 private:
  std::vector<std::string>& stopped_;
};

class SpeakInstruction : public testing::Test {
 protected:
  SpeakInstruction() : t(backends()) {
    // Creates the sound files, because a missing file would not reach the backend.
    for (const char* f : {"m_say_a.mp3", "m_say_b.mp3", "m_random_1.mp3"})
      std::ofstream(t.assetDir() / f) << "x";
    setMusicState(1);
    screen = t.runPlainScene("Screen");
  }
  // The music switch is global and outlives the engine, so it is set back for the tests that
  // follow.
  ~SpeakInstruction() override { setMusicState(1); }
  Backends backends() {
    Backends b;
    b.audio = std::make_unique<TimedAudio>(stopped);
    return b;
  }
  // The stops as the engine logged them, by file name; `stopped` has the same from the backend's
  // side, by path.
  std::vector<std::string> stops() const {
    std::vector<std::string> out;
    for (const auto& e : t.events("effect_stop")) out.push_back(e.str("file"));
    return out;
  }

  // Must stay above `t`: the constructor passes a reference to it into the engine's backend.
  // Members are built in this order and destroyed in reverse, so the list is there for the
  // engine's whole life.
  std::vector<std::string> stopped;
  test::TestEngine t;
  Layer* screen = nullptr;
};

TEST_F(SpeakInstruction, SaysTheLineOnceWhenItsDelayIsUp) {
  speakInstruction(*screen, "m_say_a.mp3", 0.5);
  // The two runs end at 0.45 s and 0.55 s, on either side of the 0.5 s delay.
  t.run(0.45);
  EXPECT_TRUE(t.sounds().empty());
  t.run(0.1);
  EXPECT_EQ(t.sounds(), std::vector<std::string>{"m_say_a.mp3"});
  t.run(5);
  EXPECT_EQ(t.sounds(), std::vector<std::string>{"m_say_a.mp3"});
  EXPECT_TRUE(stops().empty());  // it ended by itself
}

TEST_F(SpeakInstruction, SpeaksWithTheMusicSwitchOffLikeEveryEffect) {
  setMusicState(0);
  speakInstruction(*screen, "m_say_a.mp3", 0.5);
  t.run(0.6);
  EXPECT_EQ(t.sounds(), std::vector<std::string>{"m_say_a.mp3"});
}

TEST_F(SpeakInstruction, TheBackKeyBeforeTheDelayIsUpMeansTheLineNeverComes) {
  speakInstruction(*screen, "m_say_a.mp3", 0.5);
  t.run(0.2);
  // The line is still waiting here, so the key has to drop it from the schedule; there is no sound
  // to stop.
  t.back();
  t.run(3);
  EXPECT_TRUE(t.sounds().empty());
  EXPECT_TRUE(stops().empty());
}

// One way to interrupt a line. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct Cut {
  const char* name;
  std::function<void(test::TestEngine&, Layer&)> act;
  std::vector<std::string> heard;  // after the cut
};

class WhatCutsALine : public SpeakInstruction, public testing::WithParamInterface<Cut> {};

TEST_P(WhatCutsALine, StopsTheLineStillSpeakingOnceAndNeverALineThatHasEnded) {
  speakInstruction(*screen, "m_say_a.mp3");
  t.run(0.5);
  GetParam().act(t, *screen);
  // Only 0.1 s is allowed for the stop, while the scene changes below take 1 s, so the line must
  // be cut when the transition starts, not when it is over.
  t.run(0.1);
  EXPECT_EQ(stops(), std::vector<std::string>{"m_say_a.mp3"});
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_TRUE(stopped[0].ends_with("m_say_a.mp3"));  // the backend gets the file's path
  // Long enough for any line started by the cut to end as well. The back key pressed after that
  // must find nothing to stop, so the count stays at one.
  t.run(3);
  t.back();
  t.run(0.1);
  EXPECT_EQ(stops().size(), 1u);
  EXPECT_EQ(t.sounds(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, WhatCutsALine,
    testing::Values(Cut{"back_key", [](test::TestEngine& game, Layer&) { game.back(); }, {"m_say_a.mp3"}},
                    Cut{"screen_replaced",
                        [](test::TestEngine& game, Layer&) {
                          auto next = Scene::create();
                          next->add(std::make_unique<Layer>());
                          game.director().replaceScene(std::move(next), Transition::fade(1.0));
                        },
                        {"m_say_a.mp3"}},
                    Cut{"screen_covered",
                        [](test::TestEngine& game, Layer&) {
                          auto over = Scene::create();
                          over->add(std::make_unique<Layer>());
                          // A pushed scene leaves the old one alive beneath it, so the cut cannot
                          // rely on the old screen being destroyed.
                          game.director().pushScene(std::move(over), Transition::moveInR(1.0));
                        },
                        {"m_say_a.mp3"}},
                    Cut{"next_line",
                        [](test::TestEngine&, Layer& shown) { speakInstruction(shown, "m_say_b.mp3"); },
                        {"m_say_a.mp3", "m_say_b.mp3"}}),
    [](const testing::TestParamInfo<Cut>& row) { return std::string(row.param.name); });

TEST_F(SpeakInstruction, APraiseLineCutsTheInstructionSpeaking) {
  speakInstruction(*screen, "m_say_a.mp3");
  t.run(0.5);
  speakPraise(*screen, "m_random_1.mp3");
  // Checked without running a frame: the stop happens within the call to speakPraise().
  EXPECT_EQ(stops(), std::vector<std::string>{"m_say_a.mp3"});
  EXPECT_EQ(t.sounds(), (std::vector<std::string>{"m_say_a.mp3", "m_random_1.mp3"}));
}

TEST_F(SpeakInstruction, AnInstructionDueWhileAPraiseLineSpeaksWaitsUntilItEnds) {
  t.run(0.25);
  speakPraise(*screen, "m_random_1.mp3");
  // Due at 0.25 + 0.5 = 0.75 s, while the praise speaks from 0.25 to 2.25 s. The checks fall at
  // 2.15 s, when only the praise has been heard, and at 2.35 s, when the instruction has followed.
  speakInstruction(*screen, "m_say_a.mp3", 0.5);
  t.run(kLineLength - 0.1);
  EXPECT_EQ(t.sounds(), std::vector<std::string>{"m_random_1.mp3"});
  t.run(0.2);
  EXPECT_EQ(t.sounds(), (std::vector<std::string>{"m_random_1.mp3", "m_say_a.mp3"}));
  EXPECT_TRUE(stops().empty());
}

TEST_F(SpeakInstruction, ALineThatHasEndedIsNotStoppedByTheBackKeyOrTheNextScreen) {
  speakInstruction(*screen, "m_say_a.mp3");
  // Runs 0.1 s past the end of the line, so neither the key nor the new screen has anything to
  // stop, in the log or at the backend.
  t.run(kLineLength + 0.1);
  t.back();
  t.runPlainScene("Next");
  t.run(1);
  EXPECT_TRUE(stops().empty());
  EXPECT_TRUE(stopped.empty());
}

}  // namespace
