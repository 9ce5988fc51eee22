/*
 * Passes sound calls to a backend that std::async opens on its own thread, and queues them until
 * it is there. Calls go through poll() first; the one that finds the opening finished runs
 * adopt(), which replays the queue before that call itself is forwarded, so order is kept. The
 * opening thread hands over its result through the future alone and no lock guards the queue, so
 * calls must come from one thread.
 */
#include "engine/backends/sdl/LateAudio.h"

#include <SDL.h>

#include <chrono>

#include "engine/backends/null/SilentAudio.h"

namespace eng {

LateAudio::LateAudio(std::function<std::unique_ptr<Audio>()> open)
    : opening_(std::async(std::launch::async, [open = std::move(open)] {
        std::unique_ptr<Audio> device = open();
        // SDL frees a thread's error text only for threads it made itself.
        SDL_TLSCleanup();
        return device;
      })) {}

// A device still being opened is waited for: its thread uses SDL, which must outlive it.
LateAudio::~LateAudio() {
  // get() leaves the future invalid, and waiting on an invalid one is undefined.
  if (opening_.valid()) opening_.wait();
}

Audio& LateAudio::device() {
  if (!device_) adopt(opening_.get());
  return *device_;
}

bool LateAudio::poll() {
  // device_ is checked first because the future can be asked only until get() has emptied it.
  if (device_) return true;
  if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  adopt(opening_.get());
  return true;
}

void LateAudio::adopt(std::unique_ptr<Audio> device) {
  // A null result becomes silence, so device_ is set from here on, and a late-refusal callback
  // that plays a sound reaches it directly.
  device_ = device ? std::move(device) : std::make_unique<SilentAudio>();
  device_->setMusicVolume(musicVolume_);
  std::vector<Call> calls = std::move(kept_);
  kept_.clear();
  for (const Call& c : calls) {
    // Plays of a path refused earlier in this replay are skipped.
    if (c.kind != Call::Kind::Load && refused_.count(c.path)) continue;
    switch (c.kind) {
      case Call::Kind::Load:
        if (std::string why = device_->load(c.path, c.sound); !why.empty()) {
          refused_.insert(c.path);
          if (lateRefusal_) lateRefusal_(c.path, why);
        }
        break;
      case Call::Kind::Music:
        device_->playMusic(c.path, c.loop);
        break;
      case Call::Kind::StopMusic:
        device_->stopMusic();
        break;
      case Call::Kind::Effect:
        device_->playEffect(c.path, c.pitch, c.pan, c.gain);
        break;
      case Call::Kind::StopEffects:
        device_->stopAllEffects();
        break;
    }
  }
}

std::string LateAudio::load(const std::string& path, SoundKind kind) {
  if (poll()) return device_->load(path, kind);
  kept_.push_back({Call::Kind::Load, path, kind});
  return {};
}

void LateAudio::playMusic(const std::string& path, bool loop) {
  if (poll()) return device_->playMusic(path, loop);
  // Only the music asked for last would be heard: earlier requests are dropped.
  std::erase_if(kept_,
                [](const Call& c) { return c.kind == Call::Kind::Music || c.kind == Call::Kind::StopMusic; });
  kept_.push_back({Call::Kind::Music, path, SoundKind::Music, loop});
}

void LateAudio::stopMusic() {
  if (poll()) return device_->stopMusic();
  std::erase_if(kept_,
                [](const Call& c) { return c.kind == Call::Kind::Music || c.kind == Call::Kind::StopMusic; });
  kept_.push_back({Call::Kind::StopMusic, {}});
}

void LateAudio::setMusicVolume(double level) {
  musicVolume_ = level;
  // The level is not queued: adopt() hands over the latest one before any queued music starts.
  if (poll()) device_->setMusicVolume(level);
}

void LateAudio::playEffect(const std::string& path, double pitch, double pan, double gain) {
  if (poll()) return device_->playEffect(path, pitch, pan, gain);
  kept_.push_back({Call::Kind::Effect, path, SoundKind::Effect, false, pitch, pan, gain});
}

void LateAudio::stopAllEffects() {
  if (poll()) return device_->stopAllEffects();
  std::erase_if(kept_, [](const Call& c) { return c.kind == Call::Kind::Effect; });
  kept_.push_back({Call::Kind::StopEffects, {}});
}

void LateAudio::stopEffect(const std::string& path) {
  if (poll()) return device_->stopEffect(path);
  // No effect has started yet, so dropping the queued ones is enough and no stop is kept.
  std::erase_if(kept_, [&path](const Call& c) { return c.kind == Call::Kind::Effect && c.path == path; });
}

}  // namespace eng
