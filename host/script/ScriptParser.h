#pragma once

#include <istream>
#include <string>
#include <vector>

#include "host/script/ScriptCommand.h"

// The latest time a script or --until may name: one week of game time.
inline constexpr double kMaxScriptSeconds = 7 * 24 * 3600;

// Reads the script format: "at T COMMAND ARGS", one per line, '#' to the end of a line is a comment.
// Throws ScriptError with "NAME:LINE: what was expected" at the first bad line. Times run from 0 to
// kMaxScriptSeconds; a shot's path is relative, stays below the working folder and ends in ".png".
std::vector<ScriptCommand> parseScript(std::istream& in, const std::string& name);
// Throws ScriptError when the file cannot be read, is larger than a script may be, has a bad line, or
// has a shot whose path runs through a symlink or onto something that is not a file.
std::vector<ScriptCommand> loadScript(const std::string& path);
