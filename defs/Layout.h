#pragma once

// Canvas positions and the colour every screen shares.

#include <array>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

inline constexpr std::array<eng::Vec2, 39> kLayoutPos = {{
    {260, 613}, {375, 613}, {320, 616}, {320, 548}, {117, 555}, {517, 555},  {117, 410}, {517, 410},
    {220, 583}, {100, 430}, {460, 583}, {320, 430}, {547, 430}, {320, 598},  {210, 448}, {430, 448},
    {260, 488}, {380, 488}, {320, 548}, {770, 778}, {320, 968}, {-130, 448}, {-80, 548}, {-380, 468},
    {418, 818}, {440, 818}, {100, 898}, {520, 948}, {520, 948}, {320, 818},  {335, 818}, {120, 948},
    {90, 948},  {320, 318}, {160, 358}, {320, 368}, {480, 358}, {190, 568},  {440, 568},
}};

// The middle of the 640 x 1096 canvas, where full-screen pictures sit.
inline constexpr eng::Vec2 kCanvasCentre = kLayoutPos[3];

inline constexpr eng::Color3B kLayoutGreen{0, 255, 0};

// The four label fonts, always named by file.
inline constexpr const char* kFontDalelands = "f_DalelandsUncialCondensed.otf";
inline constexpr const char* kFontMarkerFelt = "f_MarkerFelt.ttf";
inline constexpr const char* kFontHobo = "f_HoboStd.otf";
inline constexpr const char* kFontMyriad = "f_MYRIADPROREGULAR.ttf";
