#pragma once

#include "engine/backends/sdl/SdlInput.h"
#include "host/script/ScriptPlayer.h"
#include "host/session/GameSession.h"

// Hands one event of the window or the page to the session: touches, the back key, quitting, going to
// the background and back, a new window size.
void deliverInput(const eng::InputEvent& e, GameSession& session);
// Hands the finger's part of a step (a touch or the back key) to the session, as the demo and the
// monkey play; other kinds of step do nothing here.
void deliverFinger(const ScriptStep& s, GameSession& session);
