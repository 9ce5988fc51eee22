#include "defs/MusicState.h"

namespace {
std::int32_t musicState = 1;
}

std::int32_t getMusicState() { return musicState; }
void setMusicState(std::int32_t state) { musicState = state; }
