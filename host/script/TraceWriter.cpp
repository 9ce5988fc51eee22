#include "host/script/TraceWriter.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/EventLog.h"

TraceWriter::TraceWriter(const std::string& path) : path_(path == "-" ? "standard output" : path) {
  if (path == "-") {
    out_ = stdout;
    return;
  }
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) throw std::runtime_error("cannot write the trace to " + path + ": " + std::strerror(errno));
  owned_ = true;
}

TraceWriter::~TraceWriter() { close(); }

void TraceWriter::write(const eng::Event& event) {
  if (!out_ || failed()) return;
  std::string line = eng::toJsonLine(event);
  line += '\n';
  // Line by line, so a trace can be followed while the game runs and survives a crash.
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0) lost();
}

bool TraceWriter::close() {
  if (!out_) return !failed();
  errno = 0;
  bool ok = owned_ ? std::fclose(out_) == 0 : std::fflush(out_) == 0;
  out_ = nullptr;
  if (!ok && !failed()) lost();
  return !failed();
}

void TraceWriter::lost() {
  if (error_.empty())
    error_ = "cannot write the trace to " + path_ + ": " + (errno ? std::strerror(errno) : "write failed");
}
