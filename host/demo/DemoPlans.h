#pragma once

#include <string>
#include <vector>

#include "host/demo/DemoStep.h"

// The steps that play a screen a level pushes over itself (a mini-game) and go back to `level`;
// none for a scene that is no such screen. The levels themselves are played by what leads on.
std::vector<DemoStep> pushedScreenSteps(const std::string& scene, const std::string& level);
// Those of every such screen, one after the other.
std::vector<DemoStep> pushedScreensSteps(const std::string& level);

// From Home to the selection: the daily bonus when one is due, else the age pad.
std::vector<DemoStep> homeToSelection();
// From the selection into the level shown by `button`, once it has been built and faded in.
std::vector<DemoStep> selectionToLevel(const std::string& button, const std::string& scene);
// The level-complete popup has dropped in; `next` also leaves it for the selection.
std::vector<DemoStep> levelComplete(bool next);
