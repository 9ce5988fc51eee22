#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backends/null/SilentAudio.h"

namespace eng {

namespace {
constexpr int kChannels = 16;
}  // namespace

std::unique_ptr<Audio> SdlAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "fairyday: no sound (%s); playing silently\n", SDL_GetError());
    return std::make_unique<SilentAudio>();
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "fairyday: no sound device (%s); playing silently\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentAudio>();
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<Audio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [path, m] : music_)
    if (m) Mix_FreeMusic(m);
  for (auto& [path, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudio::music(const std::string& path) {
  auto it = music_.find(path);
  if (it != music_.end()) return it->second;
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) std::fprintf(stderr, "fairyday: cannot play %s: %s\n", path.c_str(), Mix_GetError());
  music_.emplace(path, m);
  return m;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) std::fprintf(stderr, "fairyday: cannot play %s: %s\n", path.c_str(), Mix_GetError());
  chunks_.emplace(path, c);
  return c;
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
  if (path.empty()) return;
  if (Mix_Music* m = music(path)) Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudio::stopMusic() { Mix_HaltMusic(); }

void SdlAudio::playEffect(const std::string& path, double /*pitch*/, double pan, double gain) {
  if (path.empty()) return;
  Mix_Chunk* c = chunk(path);
  if (!c) return;
  int channel = Mix_PlayChannel(-1, c, 0);
  if (channel < 0) return;  // every channel busy: an effect is fire-and-forget, so it is dropped
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
  double p = std::clamp(pan, -1.0, 1.0);
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - p)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + p)));
  Mix_SetPanning(channel, left, right);
}

void SdlAudio::stopAllEffects() { Mix_HaltChannel(-1); }

}  // namespace eng
