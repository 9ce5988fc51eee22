#pragma once

// The sound library's ALSA layer prints its own errors (a line for each step of a failed device
// search) before the game can say "no sound device, playing silently". This sets ALSA's error handler
// to one that prints nothing, where ALSA is installed; SDL later loads the same library and keeps it.
void quietAlsa();
