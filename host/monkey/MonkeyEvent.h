#pragma once

#include <string>
#include <vector>

#include "host/script/ScriptPlayer.h"

// One thing a child does: finger and back-key steps at times from the event's start, and how long
// it takes before the next one begins.
struct MonkeyEvent {
  std::string what;  // for reports: "tap 320 548", "drag 12 moves", "pause 3.2 s"
  std::vector<ScriptStep> steps;
  double length = 0;
};
