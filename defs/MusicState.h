#pragma once

#include <cstdint>

// The background-music switch: 1 on, 0 off. It lives for the process and starts at 1.
std::int32_t getMusicState();
void setMusicState(std::int32_t state);
