#pragma once

#include <cstdio>
#include <string>

namespace eng {
struct Event;
}

// Writes events as JSON Lines to a file or to standard output ("-"), one line each as it happens.
class TraceWriter {
 public:
  // Throws std::runtime_error when the file cannot be created.
  explicit TraceWriter(const std::string& path);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void write(const eng::Event& event);
  void flush();

 private:
  std::FILE* out_ = nullptr;
  bool owned_ = false;
};
