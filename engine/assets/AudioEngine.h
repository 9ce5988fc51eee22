#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

namespace eng {

class Audio;
class AssetPath;
class EventLog;
enum class SoundKind;

// What the game calls to make sound: records each call, finds the file, and hands it to the backend.
// A file is found and decoded once, the first time it is asked for; one that is absent or cannot be
// decoded gives one `missing` event (with a `reason` when the file is there) and is never played.
// Each sound plays at the listener's volume of its kind (music, effects, voice: 0 to 1), which its
// event carries as "volume" when it is not 1; an effect or voice at 0 is recorded but not played.
class AudioEngine {
 public:
  enum class Volume { Music, Effects, Voice };
  using VoiceTest = std::function<bool(const std::string& file)>;

  AudioEngine(Audio& backend, const AssetPath& path, EventLog& log)
      : backend_(backend), path_(path), log_(log) {}

  // `softness` scales this tune under the music volume (a calm screen plays its tune softly).
  void playBackgroundMusic(const std::string& file, bool loop, double softness = 1.0);
  void stopBackgroundMusic();
  // The tune started last, or "" when none was or it was stopped.
  const std::string& backgroundMusic() const { return music_; }
  void playEffect(const std::string& file, bool loop = false, double pitch = 1.0, double pan = 0.0,
                  double gain = 1.0);
  void stopAllEffects();
  // Stops the effects playing from one file: an `effect_stop` event, then the backend.
  void stopEffect(const std::string& file);
  // Seconds the effect lasts, 0 when unknown (or the file cannot be played).
  double effectLength(const std::string& file);
  // A file the backend accepted could not be decoded after all (it decodes later than it is asked):
  // the `missing` event with its reason, once, and the file is not played again.
  void refuseLate(const std::string& path, const std::string& why);

  // A new volume holds from the next sound on; the music playing follows at once (a `music` event of
  // op "volume" with the level it now plays at).
  void setVolume(Volume kind, double level);
  double volume(Volume kind) const { return volumes_[static_cast<std::size_t>(kind)]; }
  // Which effect files are spoken lines, played at the voice's volume.
  void setVoiceTest(VoiceTest isVoice) { isVoice_ = std::move(isVoice); }

 private:
  std::string resolve(const std::string& file, SoundKind kind);
  double musicLevel() const { return volume(Volume::Music) * softness_; }

  Audio& backend_;
  const AssetPath& path_;
  EventLog& log_;
  std::string music_;
  double softness_ = 1.0;
  std::array<double, 3> volumes_{1.0, 1.0, 1.0};
  VoiceTest isVoice_;
  std::map<std::string, std::string> paths_;  // "" for a file that cannot be played
};

}  // namespace eng
