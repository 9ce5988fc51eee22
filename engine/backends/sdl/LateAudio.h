#pragma once

#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace eng {

// Sound whose device is opened on a thread of its own, so a window, its renderer and the first
// screen are made while a sound server is asked (or times out). Until the device is up, calls are
// kept in order and played through when it is (the first call after that, or poll()); a sound that
// then cannot be decoded is told to onLateRefusal() instead of refused by load().
class LateAudio : public Audio {
 public:
  // Starts opening: `open` runs on the new thread and may fall back to a muted or silent backend.
  explicit LateAudio(std::function<std::unique_ptr<Audio>()> open);
  ~LateAudio() override;
  LateAudio(const LateAudio&) = delete;
  LateAudio& operator=(const LateAudio&) = delete;

  void onLateRefusal(std::function<void(const std::string& path, const std::string& why)> f) {
    lateRefusal_ = std::move(f);
  }
  std::string load(const std::string& path, SoundKind kind) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(double level) override;
  void playEffect(const std::string& path, double pitch, double pan, double gain) override;
  void stopAllEffects() override;
  void stopEffect(const std::string& path) override;
  // Waits for the device: a length is an answer the game goes on with.
  double effectLength(const std::string& path) override { return device().effectLength(path); }
  // Plays through what was kept once the device is up; true when it is.
  bool poll();
  // The backend, waited for.
  Audio& device();

 private:
  struct Call {
    enum class Kind { Load, Music, StopMusic, Effect, StopEffects } kind;
    std::string path;
    SoundKind sound = SoundKind::Effect;
    bool loop = false;
    double pitch = 1, pan = 0, gain = 1;
  };
  void adopt(std::unique_ptr<Audio> device);

  std::future<std::unique_ptr<Audio>> opening_;
  std::unique_ptr<Audio> device_;
  std::vector<Call> kept_;
  std::set<std::string> refused_;
  double musicVolume_ = 1.0;  // the level asked for last, given to the device when it is up
  std::function<void(const std::string& path, const std::string& why)> lateRefusal_;
};

}  // namespace eng
