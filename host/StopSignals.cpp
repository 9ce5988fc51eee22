/*
 * Notes SIGINT or SIGTERM in a flag that the frame loop polls, and puts the previous handlers back
 * at the end. The state is shared, so keep one object at a time.
 */
#include "host/StopSignals.h"

#include <signal.h>

namespace {

volatile sig_atomic_t stopSignal = 0;
struct sigaction previousInt, previousTerm;

extern "C" void noteStopSignal(int signal) {
  // The first signal is kept; later ones do not replace it.
  if (stopSignal == 0) stopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
  stopSignal = 0;
  struct sigaction action {};
  action.sa_handler = noteStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
}

int StopSignals::received() { return stopSignal; }
