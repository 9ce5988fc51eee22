#pragma once

#include <functional>

#include "engine/core/Vec2.h"

namespace eng {
class Layer;
class MenuItemImage;
}  // namespace eng

// The small grown-ups' button (a padlock) in a corner of a screen: a tap asks the grown-up's question,
// and only a right answer calls `passed`.
eng::MenuItemImage* addGrownUpsButton(eng::Layer& screen, eng::Vec2 at, int z, std::function<void()> passed);
