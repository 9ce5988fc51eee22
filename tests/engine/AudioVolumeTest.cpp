// The listener's volumes in the audio path: each sound plays at the volume of its kind, the trace says
// so, the playing music follows a change at once, and a silent effect or voice is never played.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Audio.h"
#include "tests/support/TestEngine.h"

namespace {

using Volume = eng::AudioEngine::Volume;

// What the backend was asked, as "effect FILE GAIN", "music FILE" and "level L".
class LevelAudio : public eng::Audio {
 public:
  explicit LevelAudio(std::vector<std::string>& calls) : calls_(calls) {}
  void playMusic(const std::string& path, bool) override { calls_.push_back("music " + name(path)); }
  void stopMusic() override {}
  void setMusicVolume(double level) override { calls_.push_back("level " + number(level)); }
  void playEffect(const std::string& path, double, double, double gain) override {
    calls_.push_back("effect " + name(path) + " " + number(gain));
  }
  void stopAllEffects() override {}

 private:
  static std::string name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
  static std::string number(double v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
  }
  std::vector<std::string>& calls_;
};

struct Rig {
  std::vector<std::string> calls;
  test::TestEngine t{[this] {
    eng::Backends b;
    b.audio = std::make_unique<LevelAudio>(calls);
    return b;
  }()};
  Rig() {
    for (const char* file : {"m_bg.mp3", "m_click.mp3", "m_say_age.mp3"})
      std::ofstream(t.assetDir() / file) << "x";
    t.engine().audio().setVoiceTest([](const std::string& f) { return f.rfind("m_say_", 0) == 0; });
  }
  eng::AudioEngine& audio() { return t.engine().audio(); }
  // The "volume" field of each event of the kind, -1 where it has none.
  std::vector<double> volumes(const std::string& ev) const {
    std::vector<double> out;
    for (const auto& e : t.events(ev)) out.push_back(e.find("volume") ? e.num("volume") : -1);
    return out;
  }
};

struct VolumeCase {
  const char* name;
  double music, effects, voice;
  std::vector<std::string> calls;  // after playing the tune, a click and a spoken line
  double musicField, clickField, voiceField;
};

class Volumes : public testing::TestWithParam<VolumeCase> {};

TEST_P(Volumes, EachKindPlaysAndIsTracedAtItsVolume) {
  const VolumeCase& c = GetParam();
  Rig r;
  r.audio().setVolume(Volume::Music, c.music);
  r.audio().setVolume(Volume::Effects, c.effects);
  r.audio().setVolume(Volume::Voice, c.voice);
  r.calls.clear();
  r.audio().playBackgroundMusic("m_bg.mp3", true);
  r.audio().playEffect("m_click.mp3");
  r.audio().playEffect("m_say_age.mp3");
  EXPECT_EQ(r.calls, c.calls);
  EXPECT_EQ(r.volumes("music"), std::vector<double>{c.musicField});
  EXPECT_EQ(r.volumes("sound"), (std::vector<double>{c.clickField, c.voiceField}));
}

const VolumeCase kVolumeCases[] = {
    {"AllFullSayNothing",
     1,
     1,
     1,
     {"level 1.00", "music m_bg.mp3", "effect m_click.mp3 1.00", "effect m_say_age.mp3 1.00"},
     -1,
     -1,
     -1},
    {"EachKindItsOwn",
     0.3,
     0.5,
     0.8,
     {"level 0.30", "music m_bg.mp3", "effect m_click.mp3 0.50", "effect m_say_age.mp3 0.80"},
     0.3,
     0.5,
     0.8},
    {"NoVoiceSpeaksNoLine",
     1,
     0.7,
     0,
     {"level 1.00", "music m_bg.mp3", "effect m_click.mp3 0.70"},
     -1,
     0.7,
     0},
    {"SilentMusicStillRunsToBeTurnedUp",
     0,
     1,
     1,
     {"level 0.00", "music m_bg.mp3", "effect m_click.mp3 1.00", "effect m_say_age.mp3 1.00"},
     0,
     -1,
     -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, Volumes, testing::ValuesIn(kVolumeCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A tune played softly sits under the music volume, and a change of volume reaches it at once.
TEST(Volumes, TheTunePlayingFollowsAChangeAndKeepsItsSoftness) {
  Rig r;
  r.audio().playBackgroundMusic("m_bg.mp3", true, 0.5);
  r.calls.clear();
  r.audio().setVolume(Volume::Music, 0.6);
  r.audio().setVolume(Volume::Effects, 0.2);
  EXPECT_EQ(r.calls, std::vector<std::string>{"level 0.30"});
  const auto changes = r.t.events("music");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].num("volume"), 0.5);
  EXPECT_EQ(changes[1].str("op"), "volume");
  EXPECT_DOUBLE_EQ(changes[1].num("to"), 0.3);
  // The next tune is at its own softness.
  r.audio().playBackgroundMusic("m_bg.mp3", true);
  EXPECT_EQ(r.volumes("music").back(), 0.6);
}

}  // namespace
