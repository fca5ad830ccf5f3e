/*
 * Turns stop signals into a number the program can poll, and makes oversized writes return errors.
 */
#include "platform/desktop/StopSignals.h"

#include <signal.h>

namespace platform {

namespace {

// A handler may interrupt any instruction, so it only stores to this type, which the C standard
// permits there.
volatile sig_atomic_t gStopSignal = 0;

void noteStop(int signal) {
  gStopSignal = signal;
}

}  // namespace

void installStopSignals() {
  struct sigaction stop {};
  stop.sa_handler = noteStop;
  sigemptyset(&stop.sa_mask);
  // SA_RESETHAND: the next one takes the default action.
  stop.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
}

void ignoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

int stopSignal() {
  return gStopSignal;
}

}  // namespace platform
