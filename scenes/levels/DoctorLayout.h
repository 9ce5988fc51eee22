#pragma once

// Places and pictures the Doctor treatment level's two source files share: the tray, its two
// groups of buttons and the item columns of the dress-up choice.

#include <array>

#include "engine/core/Vec2.h"

namespace doctor {

// The hidden scissors, soap and tissue rest on the first three, under the icons of tools 1 to 3.
inline constexpr std::array<eng::Vec2, 4> kToolSlots = {{{90, 858}, {90, 748}, {85, 638}, {85, 528}}};
inline constexpr std::array<eng::Vec2, 2> kCategoryHome = {{{88, 403}, {90, 288}}};
inline constexpr std::array<eng::Vec2, 6> kItemSlots = {
    {{90, 858}, {90, 748}, {85, 638}, {85, 528}, {88, 403}, {90, 288}}};
inline constexpr std::array<eng::Vec2, 2> kSpotPos = {{{370, 738}, {375, 268}}};

inline constexpr const char* kCategoryButtons = "sdt_btn_";
inline constexpr const char* kDressItems = "sdt_btn_1_";
inline constexpr const char* kWingsItems = "sdt_btn_2_";
inline constexpr const char* kDressPicture = "sdt_dress_";
inline constexpr const char* kWingsPicture = "sdt_wings_";
inline constexpr const char* kPriceTags = "c_coin_";

inline constexpr int kItemPanelZ = 5;
inline constexpr int kItemZ = 5;
inline constexpr int kFlyingItemZ = 6;
inline constexpr int kPriceTagZ = 20;
inline constexpr double kPriceTagScale = 0.7;
inline constexpr eng::Vec2 kPriceTagShift{-15, 40};

// Slots 0 and 1 are free; slots 2 to 5 are bought, their price tags and keys counted from 0.
inline constexpr std::size_t kFirstPaidSlot = 2;
inline constexpr std::size_t kPaidSlots = 4;

}  // namespace doctor
