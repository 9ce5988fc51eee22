/*
 * Runs the program at FAIRYDAY_STORE_TOOL and returns how it finished.
 */
#include "RunStoreTool.h"

ProgramResult runStoreTool(const std::vector<std::string>& args, const test::Environment& environment) {
  return test::runProgram(FAIRYDAY_STORE_TOOL, args, {}, environment);
}
