#include "host/TraceWriter.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/EventLog.h"

TraceWriter::TraceWriter(const std::string& path) {
  if (path == "-") {
    out_ = stdout;
    return;
  }
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) throw std::runtime_error("cannot write the trace to " + path + ": " + std::strerror(errno));
  owned_ = true;
}

TraceWriter::~TraceWriter() {
  if (owned_)
    std::fclose(out_);
  else
    std::fflush(out_);
}

void TraceWriter::write(const eng::Event& event) {
  std::string line = eng::toJsonLine(event);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
  // Line by line, so a trace can be followed while the game runs and survives a crash.
  std::fflush(out_);
}

void TraceWriter::flush() { std::fflush(out_); }
