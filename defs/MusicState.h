#pragma once

#include <cstdint>
#include <string>

// The background-music switch: 1 on, 0 off. It lives for the process and starts at 1.
std::int32_t getMusicState();
void setMusicState(std::int32_t state);

// A screen with a tune of its own: with the switch on, the tune that was started last gives way to
// `file`, looping. The same tune is never restarted, and where none was started none starts.
void switchTune(const std::string& file);
