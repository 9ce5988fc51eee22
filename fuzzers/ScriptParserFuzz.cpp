// Any bytes as a script: parsed or refused with a ScriptError, and what parses is in range.
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/script/ScriptError.h"
#include "host/script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    for (const ScriptCommand& c : parseScript(in, "fuzz")) {
      if (!(c.at >= 0 && c.at <= kMaxScriptSeconds)) std::abort();
      if (c.kind == ScriptCommand::Kind::Drag && (c.points.size() < 2 || c.moves < 1)) std::abort();
    }
  } catch (const ScriptError&) {
  }
  return 0;
}
