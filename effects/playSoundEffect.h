#pragma once

#include <string>

// The one way a screen plays a sound effect: once, at normal pitch, centred, at full gain.
void playSoundEffect(const std::string& file);
