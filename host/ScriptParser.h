#pragma once

#include <istream>
#include <string>
#include <vector>

#include "host/ScriptCommand.h"

// Reads the script format: "at T COMMAND ARGS", one per line, '#' to the end of a line is a comment.
// Throws ScriptError with "NAME:LINE: what was expected" at the first bad line.
std::vector<ScriptCommand> parseScript(std::istream& in, const std::string& name);
// Throws ScriptError when the file cannot be read or has a bad line.
std::vector<ScriptCommand> loadScript(const std::string& path);
