#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/services/Audio.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace eng {

// Music and effects through SDL2_mixer on the default sound device. Sounds are decoded once per file.
class SdlAudio : public Audio {
 public:
  // The mixer on the default sound device, or muted (with a one-line notice on standard error) when
  // no sound device can be opened.
  static std::unique_ptr<Audio> open();
  // The mixer on SDL's dummy output, for runs without sound: every sound is decoded as it would be
  // for the device, and nothing plays. The silent stand-in (with a notice) when even that fails.
  static std::unique_ptr<Audio> openMuted();
  // The process ends once this backend goes: its sounds stop, and the device and the mixer's thread
  // are left to the end of the process instead of being joined (that waits out buffers of silence).
  // Reaches through a LateAudio; any other backend is left as it is.
  static void leaveOpenAtExit(Audio& audio);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  std::string load(const std::string& path, SoundKind kind) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(double level) override;
  void playEffect(const std::string& path, double pitch, double pan, double gain) override;
  void stopAllEffects() override;
  void stopEffect(const std::string& path) override;
  double effectLength(const std::string& path) override;

 private:
  explicit SdlAudio(bool muted) : muted_(muted) {}
  static std::unique_ptr<Audio> start(bool muted, std::string& why);
  template <class T>
  struct Loaded {
    T* sound = nullptr;
    std::string why;
  };
  const Loaded<Mix_Music>& music(const std::string& path);
  const Loaded<Mix_Chunk>& chunk(const std::string& path);

  bool muted_;
  bool closeDevice_ = true;
  std::map<std::string, Loaded<Mix_Music>> music_;
  std::map<std::string, Loaded<Mix_Chunk>> chunks_;
};

}  // namespace eng
