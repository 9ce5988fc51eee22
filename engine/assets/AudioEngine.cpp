#include "engine/assets/AudioEngine.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/EventLog.h"
#include "engine/services/Audio.h"

namespace eng {

std::string AudioEngine::resolve(const std::string& file) {
  std::string path = path_.resolve(file);
  if (path.empty() && missing_.insert(file).second) log_.emit("missing", {{"file", file}});
  return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  log_.emit("music", {{"file", file}, {"loop", loop}});
  std::string path = resolve(file);
  if (!path.empty()) backend_.playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
  log_.emit("music_stop");
  backend_.stopMusic();
}

void AudioEngine::playEffect(const std::string& file, bool /*loop*/, double pitch, double pan, double gain) {
  // Effects are fire-and-forget: the game never loops one.
  log_.emit("sound", {{"file", file}});
  std::string path = resolve(file);
  if (!path.empty()) backend_.playEffect(path, pitch, pan, gain);
}

void AudioEngine::stopAllEffects() {
  log_.emit("effects_stop");
  backend_.stopAllEffects();
}

}  // namespace eng
