#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fairyday {

// The fairyday-store command line: get, set, add and list on the progress store. `args` excludes the
// program name. Returns the exit status: 0 on success, 2 after printing an error to `err`.
int runStoreTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fairyday
