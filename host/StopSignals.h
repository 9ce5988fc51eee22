#pragma once

// SIGINT and SIGTERM end a run between two frames: the handler only notes the signal, the host's
// frame loop sees it, closes the trace and the program exits with 128 + the signal.
// While one is alive the previous handlers are kept aside; they come back when it goes.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The first stop signal received, or 0.
  static int received();
};
