/*
 * Passes the arguments, without the program name, to runStoreTool() and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "store/StoreTool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return fairyday::runStoreTool(args, std::cout, std::cerr);
}
