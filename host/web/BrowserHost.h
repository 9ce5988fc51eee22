#pragma once

#include <memory>

#include "host/Launch.h"

// Readies the game in the page's canvas and returns at once; the page shows its "Tap to play", and the
// game starts on that tap. From then on the browser's frame callback runs one frame each time (real time, or
// exactly 1/60 s of game time each with `fixedStep`, for tests that drive the page's clock). Fingers are the
// one touch, Escape or the browser's back navigation the back key; a hidden tab pauses the game. When the run
// ends its exit is written to the trace and the frame callback stops. Throws std::runtime_error when no
// canvas can be drawn in (nothing has run then).
void runInBrowser(std::unique_ptr<Launch> launch, bool fixedStep);

// What the page calls when the browser navigates back: the back key, through the same event queue as
// the keyboard's Escape.
extern "C" void fairyday_browser_back();
