#pragma once

#include <cstdint>
#include <string>

namespace eng {
class KeyValueStore;
}

// The grown-ups' settings as the game applies them: the three volumes, stored in percent, given to the
// audio path (and which sounds are spoken lines, at the voice's volume); and a fresh start.
inline constexpr std::int32_t kVolumeStep = 10;
inline constexpr std::int32_t kFullVolume = 100;

// Reads the stored volumes (a key never set is full) and applies them.
void applyStoredVolumes();
// Stores one volume (kKeyVolMusic, ...), kept within 0 to 100, and applies it at once.
void storeVolume(const char* key, std::int32_t percent);
// Whether a sound file is a spoken line.
bool isVoiceLine(const std::string& file);

// "Start again": the levels, coins (held and pending), the daily bonus and every bought item go back to
// nothing, in one transaction; "remove_ads" and the grown-ups' settings stay.
void startAgain(eng::KeyValueStore& store);
