/*
 * Turns the game's sound requests into log events and backend calls. A play request is logged
 * first, then its file name goes through resolve(), and an empty path from there keeps the backend
 * from playing it. The music level is the Music volume times the current tune's softness, so a new
 * tune and a volume change both send it to the backend again.
 */
#include "engine/assets/AudioEngine.h"

#include <algorithm>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/core/EventLog.h"
#include "engine/services/Audio.h"

namespace eng {

namespace {
// The event's fields, with the volume applied when it is not the full one.
std::vector<EventField> withVolume(std::vector<EventField> fields, double level) {
  if (level != 1.0) fields.push_back({"volume", level});
  return fields;
}
}  // namespace

std::string AudioEngine::resolve(const std::string& file, SoundKind kind) {
  if (auto it = paths_.find(file); it != paths_.end()) return it->second;
  std::string path = path_.resolve(file);
  std::string why = path.empty() ? std::string() : backend_.load(path, kind);
  if (path.empty() || !why.empty()) {
    std::vector<EventField> fields{{"file", file}};
    if (!why.empty()) fields.push_back({"reason", why});
    log_.emit("missing", std::move(fields));
    path.clear();
  }
  // Failures are stored too, as "", so later requests return early without a second event or load.
  paths_.emplace(file, path);
  return path;
}

void AudioEngine::refuseLate(const std::string& path, const std::string& why) {
  // The empty check skips names already refused; clearing the entry makes a repeated call for the
  // same path find nothing to log.
  for (auto& [file, found] : paths_)
    if (!path.empty() && found == path) {
      found.clear();
      log_.emit("missing", {{"file", file}, {"reason", why}});
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop, double softness) {
  softness_ = std::clamp(softness, 0.0, 1.0);
  log_.emit("music", withVolume({{"file", file}, {"loop", loop}}, musicLevel()));
  // Set before the lookup, so an unplayable tune still counts as the current one and its volume
  // changes are logged.
  music_ = file;
  std::string path = resolve(file, SoundKind::Music);
  if (path.empty()) return;
  // A tune at 0 still plays, silently, so that turning the music up is heard at once.
  backend_.setMusicVolume(musicLevel());
  backend_.playMusic(path, loop);
}

void AudioEngine::setVolume(Volume kind, double level) {
  level = std::clamp(level, 0.0, 1.0);
  double& held = volumes_[static_cast<std::size_t>(kind)];
  // Compared after clamping: asking for 1.5 while at 1.0 changes nothing and logs nothing.
  if (held == level) return;
  held = level;
  if (kind != Volume::Music) return;
  if (!music_.empty()) log_.emit("music", {{"op", std::string("volume")}, {"to", musicLevel()}});
  backend_.setMusicVolume(musicLevel());
}

void AudioEngine::stopBackgroundMusic() {
  log_.emit("music_stop");
  music_.clear();
  backend_.stopMusic();
}

void AudioEngine::playEffect(const std::string& file, bool /*loop*/, double pitch, double pan, double gain) {
  // Effects are fire-and-forget: the game never loops one.
  const Volume kind = isVoice_ && isVoice_(file) ? Volume::Voice : Volume::Effects;
  // A gain of 0.5 at a kind's volume of 0.4 plays at 0.2; a gain of 3 counts as 1.
  const double level = std::clamp(gain, 0.0, 1.0) * volume(kind);
  log_.emit("sound", withVolume({{"file", file}}, level));
  // Looked up even at level 0, so a missing file is reported while muted.
  std::string path = resolve(file, SoundKind::Effect);
  if (!path.empty() && level > 0) backend_.playEffect(path, pitch, pan, level);
}

void AudioEngine::stopEffect(const std::string& file) {
  log_.emit("effect_stop", {{"file", file}});
  std::string path = resolve(file, SoundKind::Effect);
  if (!path.empty()) backend_.stopEffect(path);
}

double AudioEngine::effectLength(const std::string& file) {
  std::string path = resolve(file, SoundKind::Effect);
  return path.empty() ? 0 : backend_.effectLength(path);
}

void AudioEngine::stopAllEffects() {
  log_.emit("effects_stop");
  backend_.stopAllEffects();
}

}  // namespace eng
