#pragma once

#include <string>

#include "engine/services/Audio.h"

namespace eng {

// Plays and decodes nothing, so every file that was found is accepted; the engine's audio front
// records what was asked.
class SilentAudio : public Audio {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void playEffect(const std::string&, double, double, double) override {}
  void stopAllEffects() override {}
};

}  // namespace eng
