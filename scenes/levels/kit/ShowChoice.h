#pragma once

#include <functional>
#include <span>

#include "scenes/levels/kit/TouchTable.h"

namespace eng {
class Sprite;
}  // namespace eng

// A row of buttons, each showing its own picture when tapped. Choosing sets no flag, so further taps
// show further pictures; pictures that share a place draw in the order they were created.
class ShowChoice {
 public:
  struct Settings {
    const char* name;
    std::span<eng::Sprite* const> buttons;
    std::span<eng::Sprite* const> pictures;
    // Checked besides "not busy" for every button.
    std::function<bool()> ready;
    // After the picture is shown, with the button's index.
    std::function<void(int)> onChosen;
  };

  // One touch rule per button, in button order.
  static void addTo(TouchTable& table, const Settings& settings);
};
