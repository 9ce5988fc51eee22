#pragma once

#include <string>

namespace eng {

enum class SoundKind { Music, Effect };

// The sound backend. Files arrive as resolved paths; "" means the asset is missing.
class Audio {
 public:
  virtual ~Audio() = default;
  // Asked once when a sound file is first used: decodes it now (kept for playing) and says why it
  // cannot be played, or "" when it can. A backend that decodes nothing accepts every file.
  virtual std::string load(const std::string& /*path*/, SoundKind /*kind*/) { return {}; }
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  // The level (0 to 1) of the music, now and for what plays next.
  virtual void setMusicVolume(double /*level*/) {}
  virtual void playEffect(const std::string& path, double pitch, double pan, double gain) = 0;
  virtual void stopAllEffects() = 0;
  // Stops every effect now playing from this file (one that has ended is left alone).
  virtual void stopEffect(const std::string& /*path*/) {}
  // The length of a decoded effect in seconds, or 0 when the backend does not know it.
  virtual double effectLength(const std::string& /*path*/) { return 0; }
};

}  // namespace eng
