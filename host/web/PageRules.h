#pragma once

#include <optional>
#include <string>

#include "engine/core/Size.h"

// The page's rules that need no browser, kept apart so the desktop tests can check them.

// The canvas's backing store for a canvas of `css` CSS pixels on a screen of `pixelRatio` device pixels
// per CSS pixel: one pixel per device pixel, but at most twice the `design` canvas on either side, where
// more pixels only cost memory and fill rate. At least 1 x 1.
struct BackingSize {
  int width;
  int height;
  bool operator==(const BackingSize&) const = default;
};
BackingSize backingSize(eng::Size css, double pixelRatio, eng::Size design);

// The address a browser can open for one the game asks for: web addresses as they are, a store-app
// link ("market://details?id=APP") as the store's web page of that app; nothing for anything else.
std::optional<std::string> browserAddress(const std::string& url);

// The page's asset pack comes in parts (tools/web/web_pack.py): Home's, the other front screens', the
// music, the rest. How many must be in before `screen` may change screens: its next screen's pictures
// must be there when it is built. Home, the daily bonus, the age pad, the selection, the grown-ups'
// corner and the goodnight screen lead only to front screens (the loading screen is one); any other
// screen (the loading screen leads to a level) waits for the whole pack.
inline constexpr int kPackParts = 4;
int packPartsToLeave(const std::string& screen);
