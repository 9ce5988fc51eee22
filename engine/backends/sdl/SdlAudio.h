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
  // The mixer, or the silent stand-in (with a one-line notice on standard error) when no sound
  // device can be opened.
  static std::unique_ptr<Audio> open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void playEffect(const std::string& path, double pitch, double pan, double gain) override;
  void stopAllEffects() override;

 private:
  SdlAudio() = default;
  Mix_Music* music(const std::string& path);
  Mix_Chunk* chunk(const std::string& path);

  std::map<std::string, Mix_Music*> music_;
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace eng
