/*
 * Keeps the music switch in one process-wide variable and lets screens swap the looping tune only
 * while that switch is 1.
 */
#include "defs/MusicState.h"

#include "engine/Engine.h"

namespace {
std::int32_t musicState = 1;
}

std::int32_t getMusicState() { return musicState; }
void setMusicState(std::int32_t state) { musicState = state; }

void switchTune(const std::string& file) {
  const std::string& playing = eng::engine().audio().backgroundMusic();
  if (musicState != 1 || playing.empty() || playing == file) return;
  eng::engine().audio().playBackgroundMusic(file, true);
}
