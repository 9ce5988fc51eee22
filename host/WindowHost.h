#pragma once

#include "host/session/GameSession.h"
#include "host/session/HostServices.h"

// Runs the game in a resizable portrait window: real time, vsync (or a 60 fps wait where there is
// none), mouse and fingers as the one touch, Escape as back, sound through the mixer. Minimising
// stops the frame loop, restoring starts it; closing the window ends the run with status 0.
// Throws std::runtime_error when no window can be opened (nothing has run then).
// With `endsProcess` the program ends after the run, so the sound device is left to that end
// instead of being waited for.
int runWindow(GameSession::Config config, HostServices services, bool endsProcess = false);
