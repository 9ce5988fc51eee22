// Sound whose device comes late: what the game asked meanwhile is played through in order.

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/LateAudio.h"

namespace {

// Notes every call; refuses to decode files named "bad...".
class NotingAudio : public eng::Audio {
 public:
  // The list is held by reference, so it must outlive this object.
  explicit NotingAudio(std::vector<std::string>& calls) : calls_(calls) {}
  std::string load(const std::string& path, eng::SoundKind) override {
    calls_.push_back("load " + path);
    // Searching backwards from position 0 can match only at the very start, so "bad.mp3" is
    // refused and "notbad.mp3" would not be.
    return path.rfind("bad", 0) == 0 ? "cannot decode: bad" : "";
  }
  void playMusic(const std::string& path, bool loop) override {
    calls_.push_back("music " + path + (loop ? " loop" : ""));
  }
  void stopMusic() override { calls_.push_back("stop music"); }
  void playEffect(const std::string& path, double, double, double) override {
    calls_.push_back("effect " + path);
  }
  void stopAllEffects() override { calls_.push_back("stop effects"); }

 private:
  std::vector<std::string>& calls_;
};

// A device whose opening waits until the test allows it. `audio` is declared after `calls`, so it
// is destroyed first, while the list its device writes to still exists.
struct Opening {
  std::vector<std::string> calls;
  std::promise<void> ready;
  std::unique_ptr<eng::LateAudio> audio;
  std::vector<std::string> refused;
  Opening() {
    // A shared_future can be copied, which lets the lambda holding it be copied too. The wait
    // keeps the device from existing until open() is called.
    audio = std::make_unique<eng::LateAudio>([this, go = ready.get_future().share()] {
      go.wait();
      return std::unique_ptr<eng::Audio>(std::make_unique<NotingAudio>(calls));
    });
    audio->onLateRefusal(
        [this](const std::string& path, const std::string& why) { refused.push_back(path + ": " + why); });
  }
  // Call this once per Opening: a promise that is set a second time throws.
  void open() {
    ready.set_value();
    audio->device();  // waits for the thread
  }
};

TEST(LateAudio, CallsMadeBeforeTheDeviceIsUpArePlayedThroughInOrderWhenItIs) {
  Opening o;
  // No decoder is there yet, so the empty answer means only that nothing is known against the
  // file.
  EXPECT_EQ(o.audio->load("tune.mp3", eng::SoundKind::Music), "");
  o.audio->playMusic("tune.mp3", true);
  EXPECT_EQ(o.audio->load("click.mp3", eng::SoundKind::Effect), "");
  o.audio->playEffect("click.mp3", 1, 0, 1);
  // Until the device is up, poll() says false and not one call has reached it.
  EXPECT_FALSE(o.audio->poll());
  EXPECT_TRUE(o.calls.empty());
  o.open();
  EXPECT_TRUE(o.audio->poll());
  EXPECT_EQ(o.calls, (std::vector<std::string>{"load tune.mp3", "music tune.mp3 loop", "load click.mp3",
                                               "effect click.mp3"}));
  o.audio->playEffect("click.mp3", 1, 0, 1);  // straight through now
  EXPECT_EQ(o.calls.back(), "effect click.mp3");
}

TEST(LateAudio, OnlyTheLastMusicAskedForIsStartedAndStoppedEffectsAreNotPlayed) {
  Opening o;
  o.audio->playMusic("a.mp3", true);
  o.audio->playEffect("click.mp3", 1, 0, 1);
  o.audio->stopAllEffects();
  o.audio->playMusic("b.mp3", false);
  o.audio->playEffect("ding.mp3", 1, 0, 1);
  o.audio->playEffect("pop.mp3", 1, 0, 1);
  o.audio->stopEffect("ding.mp3");
  o.open();
  // Starting b.mp3 replaces a.mp3, stopAllEffects() drops click.mp3 and stopEffect() drops
  // ding.mp3, which leaves pop.mp3. The stop itself is still passed on, ahead of the music. No
  // poll() is needed here, as the device() call inside open() already plays the calls through.
  EXPECT_EQ(o.calls, (std::vector<std::string>{"stop effects", "music b.mp3", "effect pop.mp3"}));
}

TEST(LateAudio, ASoundThatCannotBeDecodedIsToldAndNotPlayed) {
  Opening o;
  // The refusal cannot be given yet, so it has to arrive later through onLateRefusal.
  EXPECT_EQ(o.audio->load("bad.mp3", eng::SoundKind::Effect), "");
  o.audio->playEffect("bad.mp3", 1, 0, 1);
  o.open();
  // The effect asked for after the load is missing here, since the device refused its file.
  EXPECT_EQ(o.calls, (std::vector<std::string>{"load bad.mp3"}));
  EXPECT_EQ(o.refused, (std::vector<std::string>{"bad.mp3: cannot decode: bad"}));
  // Once the device is up, load() answers for itself.
  EXPECT_EQ(o.audio->load("good.mp3", eng::SoundKind::Effect), "");
  EXPECT_EQ(o.audio->load("bad.wav", eng::SoundKind::Effect), "cannot decode: bad");
}

}  // namespace
