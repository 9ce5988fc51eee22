#pragma once

#include <string>
#include <vector>

#include "tests/support/RunProgram.h"

using ProgramResult = test::Finished;

// Runs fairyday-store as built next to these tests.
ProgramResult runStoreTool(const std::vector<std::string>& args, const test::Environment& environment = {});
