#pragma once

#include <string>
#include <vector>

#include "host/demo/DemoStep.h"

// The plans of the levels the demo can play, by scene; a level with none is passed over as not built.
const std::vector<DemoPlan>& demoPlans();
const DemoPlan* demoPlanFor(const std::string& scene);

// From Home to the selection: the daily bonus when one is due, else the age pad.
std::vector<DemoStep> homeToSelection();
// From the selection into the level shown by `button`, once it has been built and faded in.
std::vector<DemoStep> selectionToLevel(const std::string& button, const std::string& scene);
// The level-complete popup has dropped in; `next` also leaves it for the selection.
std::vector<DemoStep> levelComplete(bool next);
