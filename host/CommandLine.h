#pragma once

#include <string>
#include <vector>

#include "host/session/HostOptions.h"

// Reads the flags (without the program name) into `out`. Returns "" on success, else what is wrong.
// Accepts "--flag value" and "--flag=value".
std::string parseCommandLine(const std::vector<std::string>& args, HostOptions& out);

// The --help text: every flag and what it does.
std::string usageText();
