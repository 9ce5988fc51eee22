#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/script/TraceWriter.h"
#include "host/session/GameSession.h"
#include "host/session/HostServices.h"

// What the program makes of its command line before a frame loop takes over: the session's config, the
// progress store and the trace.
struct Launch {
  GameSession::Config config;
  HostServices services;
  std::unique_ptr<TraceWriter> trace;
};

// Reads the flags (without the program name), the script, the trace and the store. Returns the launch,
// or the status to exit with at once: 0 after --help, 2 for bad input (said on standard error, and in
// the trace when only the store failed). `needsDisplay`: a window run without a display is refused.
std::variant<Launch, int> prepareLaunch(const std::vector<std::string>& args, bool needsDisplay);

// After the run: closes the trace; a trace that lost lines turns a successful status into 1.
int endLaunch(Launch& launch, int status);

// Writes "fairyday: <message>" to standard error and returns the status for bad input.
int refuseLaunch(const std::string& message);
