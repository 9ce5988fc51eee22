/*
 * Checks how LateMusic holds back music whose file is still empty and starts it once the file has
 * bytes. A recording Device sits behind LateMusic and writes each call as a line into a list the
 * test owns. A test writes an empty file, asks for the music, then writes the same path again with
 * content and calls poll(), which is where the arrival is noticed. Comparing the whole list
 * catches extra or reordered calls as well as missing ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/web/LateMusic.h"

namespace {

// The device's side: what was asked of it, one line a call.
class Device : public eng::Audio {
 public:
  explicit Device(std::vector<std::string>& calls) : calls_(calls) {}
  std::string load(const std::string& path, eng::SoundKind) override {
    calls_.push_back("load " + name(path));
    return {};
  }
  void playMusic(const std::string& path, bool loop) override {
    calls_.push_back("music " + name(path) + (loop ? " loop" : " once"));
  }
  void stopMusic() override { calls_.push_back("stop"); }
  void setMusicVolume(double level) override { calls_.push_back("volume " + std::to_string(level)); }
  void playEffect(const std::string& path, double, double, double) override {
    calls_.push_back("effect " + name(path));
  }
  // Leaves no line in the list, so these tests cannot tell whether it was called.
  void stopAllEffects() override {}

 private:
  static std::string name(const std::string& path) { return std::filesystem::path(path).filename().string(); }
  std::vector<std::string>& calls_;
};

class LateMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("fairyday-late-music-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Writing the same name again replaces the content, which is how a test makes a late file
  // arrive. The temporary stream closes within its statement, so the bytes are in the file before
  // the path is returned.
  std::string file(const std::string& name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Declared before audio because the Device inside it keeps a reference to this list; members are
  // destroyed in reverse order.
  std::vector<std::string> calls;
  LateMusic audio{std::make_unique<Device>(calls)};
  std::filesystem::path folder_;
};

TEST_F(LateMusicTest, MusicOnItsWayStartsWhenItsFileArrives) {
  const std::string path = file("m_bg.mp3", "");
  EXPECT_EQ(audio.load(path, eng::SoundKind::Music), "");
  audio.playMusic(path, true);
  audio.poll();
  EXPECT_EQ(calls, (std::vector<std::string>{"stop"}));
  file("m_bg.mp3", "music");
  audio.poll();
  // A second poll after the arrival must not start the music again.
  audio.poll();
  EXPECT_EQ(calls, (std::vector<std::string>{"stop", "load m_bg.mp3", "music m_bg.mp3 loop"}));
}

TEST_F(LateMusicTest, HeldMusicGivesWayToWhatCameAfterIt) {
  struct Case {
    const char* name;
    bool stopInstead;
    std::vector<std::string> want;
  };
  for (const Case& c : {Case{"other music", false, {"stop", "load m_night.mp3", "music m_night.mp3 once"}},
                        Case{"the music stopped", true, {"stop", "stop"}}}) {
    // Both cases share one LateMusic, so the list is cleared and m_bg.mp3 is emptied again for
    // each.
    calls.clear();
    const std::string late = file("m_bg.mp3", "");
    audio.playMusic(late, true);
    if (c.stopInstead)
      audio.stopMusic();
    else
      audio.playMusic(file("m_night.mp3", "night"), false);
    file("m_bg.mp3", "music");
    audio.poll();
    EXPECT_EQ(calls, c.want) << c.name;
  }
}

TEST_F(LateMusicTest, MusicAndEffectsThatAreInGoStraightThrough) {
  const std::string music = file("m_bg.mp3", "music");
  // An effect is passed on although its file is empty: the wait applies to music.
  const std::string effect = file("m_click.mp3", "");
  EXPECT_EQ(audio.load(effect, eng::SoundKind::Effect), "");
  audio.playMusic(music, false);
  audio.setMusicVolume(0.5);
  audio.playEffect(effect, 1, 0, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"load m_click.mp3", "load m_bg.mp3", "music m_bg.mp3 once",
                                             "volume 0.500000", "effect m_click.mp3"}));
}

}  // namespace
