#pragma once

#include <set>
#include <string>

namespace eng {

class Audio;
class AssetPath;
class EventLog;

// What the game calls to make sound: records each call, finds the file, and hands it to the backend.
class AudioEngine {
 public:
  AudioEngine(Audio& backend, const AssetPath& path, EventLog& log)
      : backend_(backend), path_(path), log_(log) {}

  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic();
  void playEffect(const std::string& file, bool loop = false, double pitch = 1.0, double pan = 0.0,
                  double gain = 1.0);
  void stopAllEffects();

 private:
  std::string resolve(const std::string& file);

  Audio& backend_;
  const AssetPath& path_;
  EventLog& log_;
  std::set<std::string> missing_;  // reported once each
};

}  // namespace eng
