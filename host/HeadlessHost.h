#pragma once

#include "host/session/GameSession.h"
#include "host/session/HostServices.h"

// Runs the game with no window: fixed 1/60 s steps as fast as the CPU allows, silent, and frames
// drawn into an offscreen picture of the window's size only when a `shot` asks. Returns the exit
// status. Throws std::runtime_error when SDL cannot be started (nothing has run then).
// With `endsProcess` the program ends after the run, so the sound device is left to that end
// instead of being waited for.
int runHeadless(GameSession::Config config, HostServices services, bool endsProcess = false);
