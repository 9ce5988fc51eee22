#pragma once

#include "engine/backends/sdl/SdlInput.h"
#include "host/GameSession.h"

// Hands one event of the window or the page to the session: touches, the back key, quitting, going to
// the background and back, a new window size.
void deliverInput(const eng::InputEvent& e, GameSession& session);
