#pragma once

#include <string>

namespace eng {

// The sound backend. Files arrive as resolved paths; "" means the asset is missing.
class Audio {
 public:
  virtual ~Audio() = default;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void playEffect(const std::string& path, double pitch, double pan, double gain) = 0;
  virtual void stopAllEffects() = 0;
};

}  // namespace eng
