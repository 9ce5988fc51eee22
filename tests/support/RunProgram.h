#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test {

struct Finished {
  int status = -1;  // exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Variables to set on top of this process's environment; those mapped to nothing are unset.
using Environment = std::map<std::string, std::optional<std::string>>;

// Runs a program directly (no shell) in `workDir` (empty: this process's folder) and collects its
// output. A program still running after `timeoutSeconds` is killed.
Finished runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::filesystem::path& workDir = {}, const Environment& environment = {},
                    int timeoutSeconds = 120);

}  // namespace test
