#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/services/Audio.h"

namespace eng {

// Sound whose device is opened on a thread of its own, so a window and its renderer are made while a
// sound server is asked (or times out). The first call that needs the device waits for it.
class LateAudio : public Audio {
 public:
  // Starts opening: `open` runs on the new thread and may fall back to a muted or silent backend.
  explicit LateAudio(std::function<std::unique_ptr<Audio>()> open);
  ~LateAudio() override;
  LateAudio(const LateAudio&) = delete;
  LateAudio& operator=(const LateAudio&) = delete;

  std::string load(const std::string& path, SoundKind kind) override { return device().load(path, kind); }
  void playMusic(const std::string& path, bool loop) override { device().playMusic(path, loop); }
  void stopMusic() override { device().stopMusic(); }
  void playEffect(const std::string& path, double pitch, double pan, double gain) override {
    device().playEffect(path, pitch, pan, gain);
  }
  void stopAllEffects() override { device().stopAllEffects(); }
  // The backend, once opened.
  Audio& device();

 private:
  std::future<std::unique_ptr<Audio>> opening_;
  std::unique_ptr<Audio> device_;
};

}  // namespace eng
