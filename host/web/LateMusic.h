#pragma once

#include <memory>
#include <string>

#include "engine/services/Audio.h"

// The page's sound backend: SDL's, with music that may be asked for before its file is in. The page
// keeps an empty file in the place of each file still on its way (tools/web/shell.html); music asked
// for from such a file is held, and starts as soon as the file has arrived (`poll`), unless other music
// was asked for, or the music stopped, in the meantime. Everything else goes straight through.
class LateMusic final : public eng::Audio {
 public:
  explicit LateMusic(std::unique_ptr<eng::Audio> device) : device_(std::move(device)) {}

  std::string load(const std::string& path, eng::SoundKind kind) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(double level) override { device_->setMusicVolume(level); }
  void playEffect(const std::string& path, double pitch, double pan, double gain) override {
    device_->playEffect(path, pitch, pan, gain);
  }
  void stopAllEffects() override { device_->stopAllEffects(); }
  void stopEffect(const std::string& path) override { device_->stopEffect(path); }
  double effectLength(const std::string& path) override { return device_->effectLength(path); }

  // Called once a frame: starts the held music once its file is in.
  void poll();

 private:
  bool startMusic(const std::string& path, bool loop);

  std::unique_ptr<eng::Audio> device_;
  std::string held_;
  bool heldLoop_ = false;
};
