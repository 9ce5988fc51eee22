#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace test {

struct Finished {
  int status = -1;  // exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs a program directly (no shell) in `workDir` with extra environment variables, and collects its
// output. A program still running after `timeoutSeconds` is killed.
Finished runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::filesystem::path& workDir, const std::map<std::string, std::string>& environment,
                    int timeoutSeconds = 120);

}  // namespace test
