#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

// Where the host's cards put things on the 640 x 1096 canvas, and their colours.
namespace cardLayout {

inline constexpr eng::Rect kPanel{60, 218, 520, 660};
inline constexpr eng::Vec2 kCloseCentre{530, 828};  // the big round close button, top right of the panel
inline constexpr double kCloseRadius = 58;
inline constexpr eng::Rect kCloseArea{kCloseCentre.x - 70, kCloseCentre.y - 70, 140, 140};
inline constexpr eng::Rect kWideButton{150, 258, 340, 120};  // "Close" / "Cancel" along the bottom
inline constexpr double kTitleY = 770;

inline constexpr std::uint8_t kDim = 170;
inline constexpr eng::Color4B kPanelColour{255, 250, 240, 255};
inline constexpr eng::Color4B kBand{255, 214, 102, 255};  // the "stand-in" marking
inline constexpr eng::Color4B kButton{233, 84, 122, 255};
inline constexpr eng::Color4B kButtonDark{170, 50, 85, 255};
inline constexpr eng::Color4B kBarBack{220, 220, 220, 255};
inline constexpr eng::Color4B kBar{96, 190, 120, 255};
inline constexpr eng::Color3B kInk{60, 40, 70};
inline constexpr eng::Color3B kWhiteInk{255, 255, 255};

}  // namespace cardLayout
