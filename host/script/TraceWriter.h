#pragma once

#include <cstdio>
#include <string>

namespace eng {
struct Event;
}

// Writes events as JSON Lines to a file or to standard output ("-"), one line each as it happens.
// A write that fails (a full disk, /dev/full) is remembered with its reason and nothing more is
// written: the host reports it and ends with a failure status.
class TraceWriter {
 public:
  // Throws std::runtime_error when the file cannot be created.
  explicit TraceWriter(const std::string& path);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void write(const eng::Event& event);
  // Flushes and closes the file (standard output is flushed); false when anything was lost.
  bool close();
  bool failed() const { return !error_.empty(); }
  // Why the trace could not be written; "" while it could.
  const std::string& error() const { return error_; }

 private:
  void lost();

  std::string path_;
  std::FILE* out_ = nullptr;
  bool owned_ = false;
  std::string error_;
};
