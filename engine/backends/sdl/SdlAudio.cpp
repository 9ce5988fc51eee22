/*
 * Plays music and effects through SDL2_mixer and keeps the outcome of decoding each file, by path,
 * until destruction. open() tries the real device, then openMuted() with SDL's dummy output, then
 * SilentAudio, so callers never get null. load(), the play calls and effectLength() share music()
 * and chunk(), so a file is decoded by the first of them that needs it.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backends/null/SilentAudio.h"
#include "engine/backends/sdl/LateAudio.h"

namespace eng {

namespace {
constexpr int kChannels = 16;
}  // namespace

// Undoes the steps that succeeded when a later one fails and leaves the reason in why, so another
// start() can follow.
std::unique_ptr<Audio> SdlAudio::start(bool muted, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no sound (") + SDL_GetError() + ")";
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = std::string("no sound device (") + Mix_GetError() + ")";
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<Audio>(new SdlAudio(muted));
}

std::unique_ptr<Audio> SdlAudio::open() {
  std::string why;
  if (auto audio = start(false, why)) return audio;
  std::fprintf(stderr, "fairyday: %s; playing silently\n", why.c_str());
  return openMuted();
}

std::unique_ptr<Audio> SdlAudio::openMuted() {
  // The override priority outranks an SDL_AUDIODRIVER set in the environment; the reset below lets
  // later starts choose a driver normally.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::string why;
  std::unique_ptr<Audio> audio = start(true, why);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (audio) return audio;
  std::fprintf(stderr, "fairyday: %s; sounds are not checked\n", why.c_str());
  return std::make_unique<SilentAudio>();
}

void SdlAudio::leaveOpenAtExit(Audio& audio) {
  Audio* a = &audio;
  // device() waits for an opening still under way.
  if (auto* late = dynamic_cast<LateAudio*>(a)) a = &late->device();
  if (auto* sdl = dynamic_cast<SdlAudio*>(a)) sdl->closeDevice_ = false;
}

SdlAudio::~SdlAudio() {
  // Sounds stop before they are freed, and are freed before the mixer closes.
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [path, m] : music_)
    if (m.sound) Mix_FreeMusic(m.sound);
  for (auto& [path, c] : chunks_)
    if (c.sound) Mix_FreeChunk(c.sound);
  if (!closeDevice_) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudio::Loaded<Mix_Music>& SdlAudio::music(const std::string& path) {
  auto it = music_.find(path);
  if (it != music_.end()) return it->second;
  Loaded<Mix_Music> m{Mix_LoadMUS(path.c_str()), {}};
  if (!m.sound) m.why = std::string("cannot decode: ") + Mix_GetError();
  // A failure is stored too, so a bad file is not tried again. References into a std::map survive
  // later inserts.
  return music_.emplace(path, m).first->second;
}

const SdlAudio::Loaded<Mix_Chunk>& SdlAudio::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  // An effect is decoded whole, so a file damaged anywhere is caught here.
  Loaded<Mix_Chunk> c{Mix_LoadWAV(path.c_str()), {}};
  if (!c.sound) c.why = std::string("cannot decode: ") + Mix_GetError();
  return chunks_.emplace(path, c).first->second;
}

std::string SdlAudio::load(const std::string& path, SoundKind kind) {
  if (path.empty()) return "no file";
  return kind == SoundKind::Music ? music(path).why : chunk(path).why;
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
  if (path.empty() || muted_) return;
  if (Mix_Music* m = music(path).sound) Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudio::stopMusic() { Mix_HaltMusic(); }

void SdlAudio::setMusicVolume(double level) {
  if (muted_) return;
  // With MIX_MAX_VOLUME at 128, a level of 0.5 gives 64.
  Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void SdlAudio::playEffect(const std::string& path, double /*pitch*/, double pan, double gain) {
  if (path.empty() || muted_) return;
  Mix_Chunk* c = chunk(path).sound;
  if (!c) return;
  int channel = Mix_PlayChannel(-1, c, 0);
  if (channel < 0) return;  // every channel busy: an effect is fire-and-forget, so it is dropped
  // A channel keeps the volume of its last effect, so it is set for each new one.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
  double p = std::clamp(pan, -1.0, 1.0);
  // One side is turned down while the other stays full: pan 0.5 gives left 128 and right 255.
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - p)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + p)));
  Mix_SetPanning(channel, left, right);
}

void SdlAudio::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudio::stopEffect(const std::string& path) {
  auto it = chunks_.find(path);
  if (it == chunks_.end() || !it->second.sound) return;
  // Mix_GetChunk can still name a channel's last chunk after it ends, so Mix_Playing is asked too.
  for (int channel = 0; channel < kChannels; ++channel)
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.sound) Mix_HaltChannel(channel);
}

double SdlAudio::effectLength(const std::string& path) {
  const Mix_Chunk* c = chunk(path).sound;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!c || Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) return 0;
  // Chunks are converted to the mixer's output format on loading, so its byte rate gives seconds:
  // 88200 bytes at 44100 Hz, stereo, 16 bits last 88200 / 176400 = 0.5.
  const double bytesPerSecond = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  return bytesPerSecond > 0 ? c->alen / bytesPerSecond : 0;
}

}  // namespace eng
