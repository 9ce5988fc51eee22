#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ProgramResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs a program directly (no shell) and collects its output. `environment` sets variables, or unsets
// those mapped to nothing, on top of this process's environment.
ProgramResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::optional<std::string>>& environment = {});

// Runs fairyday-store as built next to these tests.
ProgramResult runStoreTool(const std::vector<std::string>& args,
                           const std::map<std::string, std::optional<std::string>>& environment = {});
