// The music ducks under spoken lines: a factor of its own on the music channel, glided on the game's
// clock, each change one `music` volume event.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/backends/null/SilentAudio.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

// Knows how long each line lasts and remembers every level the music channel was set to.
class TimedAudio : public SilentAudio {
 public:
  std::vector<double> levels;
  double effectLength(const std::string& path) override {
    const std::string name = std::filesystem::path(path).filename().string();
    return name == "long.mp3" ? 2.0 : name == "short.mp3" ? 0.5 : 0;
  }
  void setMusicVolume(double level) override { levels.push_back(level); }
};

const double kDucked = std::pow(10.0, -8.0 / 20);

struct Ducking {
  TimedAudio* audio = nullptr;
  std::unique_ptr<test::TestEngine> t;
  Ducking() {
    Backends b;
    auto a = std::make_unique<TimedAudio>();
    audio = a.get();
    b.audio = std::move(a);
    t = std::make_unique<test::TestEngine>(std::move(b));
    for (const char* f : {"long.mp3", "short.mp3", "unknown.mp3", "tune.mp3"})
      std::ofstream(t->assetDir() / f) << "x";
    t->runPlainScene();
  }
  AudioEngine& sound() { return t->engine().audio(); }
  // (time, level, ramp) of every volume event.
  std::vector<std::string> volumes() const {
    std::vector<std::string> out;
    for (const auto& e : t->events("music"))
      if (e.str("op") == "volume") {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f to %.3f in %.1f", e.t, e.num("to"), e.num("in"));
        out.push_back(text);
      }
    return out;
  }
};

TEST(MusicDuck, GoesDownAsALineStartsAndBackAfterItEnds) {
  Ducking d;
  d.sound().playBackgroundMusic("tune.mp3", true);
  d.t->run(1.0);
  const double start = d.t->engine().director().gameTime();
  d.sound().playVoice("long.mp3");
  d.t->run(0.05);
  // Half-way down after half the fall, all the way down after it.
  EXPECT_NEAR(d.sound().musicLevel(), (1 + kDucked) / 2, 0.02);
  d.t->run(0.1);
  EXPECT_DOUBLE_EQ(d.sound().musicLevel(), kDucked);
  d.t->run(1.8);
  EXPECT_DOUBLE_EQ(d.sound().musicLevel(), kDucked);
  // The line is over at 2 s; the music is half-way back 0.2 s later and whole 0.4 s later.
  d.t->run(0.25);
  EXPECT_NEAR(d.sound().musicLevel(), (1 + kDucked) / 2, 0.03);
  d.t->run(0.25);
  EXPECT_DOUBLE_EQ(d.sound().musicLevel(), 1.0);
  const auto v = d.volumes();
  ASSERT_EQ(v.size(), 2u);
  char down[64], up[64];
  std::snprintf(down, sizeof down, "%.2f to 0.398 in 0.1", start);
  std::snprintf(up, sizeof up, "%.2f to 1.000 in 0.4", start + 2.0);
  EXPECT_EQ(v[0], down);
  EXPECT_NEAR(std::stod(v[1]), start + 2.0, 1.0 / 60 + 1e-6);
  EXPECT_EQ(v[1].substr(v[1].find(' ')), std::string(up).substr(std::string(up).find(' ')));
  // The backend got every step of the glide and ends where the music is.
  ASSERT_FALSE(d.audio->levels.empty());
  EXPECT_DOUBLE_EQ(d.audio->levels.back(), 1.0);
  for (double l : d.audio->levels) EXPECT_TRUE(l >= kDucked - 1e-9 && l <= 1 + 1e-9) << l;
}

struct Case {
  const char* name;
  void (*act)(AudioEngine&);
  double upAt;  // seconds after the first line starts when the music comes back
};

class MusicDuckEnds : public testing::TestWithParam<Case> {};

TEST_P(MusicDuckEnds, OnceTheLastLineHasEndedOrWasStopped) {
  Ducking d;
  d.sound().playBackgroundMusic("tune.mp3", true);
  d.t->run(0.5);
  const double start = d.t->engine().director().gameTime();
  GetParam().act(d.sound());
  d.t->run(3.0);
  const auto v = d.volumes();
  ASSERT_EQ(v.size(), 2u) << GetParam().name;
  EXPECT_NEAR(std::stod(v[1]) - start, GetParam().upAt, 1.0 / 60 + 1e-6);
  EXPECT_DOUBLE_EQ(d.sound().musicLevel(), 1.0);
}

const Case kEnds[] = {
    {"overlapping_lines_duck_once",
     [](AudioEngine& a) {
       a.playVoice("long.mp3");
       a.playVoice("short.mp3");
     },
     2.0},
    {"a_stopped_line_lets_go_at_once",
     [](AudioEngine& a) {
       a.playVoice("long.mp3");
       a.stopEffect("long.mp3");
     },
     0.0},
    {"stopping_every_effect_lets_go",
     [](AudioEngine& a) {
       a.playVoice("short.mp3");
       a.stopAllEffects();
     },
     0.0},
    {"a_line_said_again_lasts_its_whole_length",
     [](AudioEngine& a) {
       a.playVoice("short.mp3");
       a.playVoice("long.mp3");
       a.playVoice("short.mp3");
     },
     2.0},
};

INSTANTIATE_TEST_SUITE_P(Lines, MusicDuckEnds, testing::ValuesIn(kEnds),
                         [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

TEST(MusicDuck, IsAFactorOfItsOwnThatTheMusicVolumeMultiplies) {
  Ducking d;
  d.sound().setVolume(AudioEngine::Volume::Music, 0.5);
  d.sound().playBackgroundMusic("tune.mp3", true);
  d.sound().playVoice("short.mp3");
  d.t->run(0.2);
  EXPECT_DOUBLE_EQ(d.sound().musicLevel(), 0.5 * kDucked);
  EXPECT_DOUBLE_EQ(d.audio->levels.back(), 0.5 * kDucked);
  // The grown-up turns the music up under the line: it stays ducked under the new volume.
  d.sound().setVolume(AudioEngine::Volume::Music, 1.0);
  EXPECT_DOUBLE_EQ(d.audio->levels.back(), kDucked);
  d.t->run(1.0);
  EXPECT_DOUBLE_EQ(d.sound().musicLevel(), 1.0);
  const auto v = d.volumes();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NE(v[0].find("to 0.199 in 0.1"), std::string::npos) << v[0];
  EXPECT_NE(v[2].find("to 1.000 in 0.4"), std::string::npos) << v[2];
}

TEST(MusicDuck, WithNoTunePlayingTheChannelStillDucksButNothingIsTraced) {
  Ducking d;
  d.sound().playVoice("long.mp3");
  d.t->run(0.5);
  EXPECT_DOUBLE_EQ(d.sound().musicLevel(), kDucked);
  EXPECT_TRUE(d.volumes().empty());
  // A tune started under the line starts ducked.
  d.sound().playBackgroundMusic("tune.mp3", true);
  EXPECT_NEAR(d.t->events("music").back().num("volume"), kDucked, 1e-9);
}

TEST(MusicDuck, AVoiceTurnedRightDownDucksNothing) {
  Ducking d;
  d.sound().setVolume(AudioEngine::Volume::Voice, 0);
  d.sound().playBackgroundMusic("tune.mp3", true);
  d.sound().playVoice("long.mp3");
  d.t->run(0.5);
  EXPECT_DOUBLE_EQ(d.sound().musicLevel(), 1.0);
  EXPECT_TRUE(d.volumes().empty());
}

TEST(MusicDuck, EffectsAndLinesOfUnknownLengthLeaveTheMusicAlone) {
  Ducking d;
  d.sound().playEffect("long.mp3");
  d.sound().playVoice("unknown.mp3");
  d.t->run(1.0);
  EXPECT_TRUE(d.volumes().empty());
  EXPECT_TRUE(d.audio->levels.empty());
  EXPECT_EQ(d.t->events("sound").size(), 2u);
}

}  // namespace
