#pragma once

#include <string>

// The one way the game asks the outside world for something: store pages and interstitial ads.
// Fire-and-forget; unknown messages are ignored.
void privateMessage(const std::string& message);
