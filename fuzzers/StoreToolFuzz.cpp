// Any bytes as the store tool's arguments (one per line). Every store it names lies in the fuzz
// folder: a --store value keeps only its name's safe characters, and the default store's folder is
// the fuzz folder too. Each run starts without a store.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "store/StoreTool.h"

namespace {

std::string confined(const std::string& path) {
  std::string name;
  for (char c : path)
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_') name += c;
  if (name.empty() || name[0] == '.') name = "s" + name;
  return (test::fuzzFolder() / name).string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("XDG_DATA_HOME", test::fuzzFolder().c_str(), 1);
  setenv("HOME", test::fuzzFolder().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    if (c == '\n') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += c;
    }
  }
  if (!arg.empty()) args.push_back(arg);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--store" && i + 1 < args.size())
      args[i + 1] = confined(args[i + 1]);
    else if (args[i].rfind("--store=", 0) == 0)
      args[i] = "--store=" + confined(args[i].substr(8));
  }
  std::ostringstream out, err;
  int status = fairyday::runStoreTool(args, out, err);
  if (status != 0 && status != 2) std::abort();
  if (status == 2 && err.str().empty()) std::abort();
  test::clearFuzzFolder();
  return 0;
}
