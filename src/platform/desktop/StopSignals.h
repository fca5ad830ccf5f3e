#pragma once

namespace platform {

// SIGINT and SIGTERM ask the run to stop: the handler only notes the signal,
// the frame loop sees it and ends the run as a closed window would (pending
// store writes finished). A second signal of either kind ends the process at
// once, for a run that hangs while it stops (the same kind again).
void installStopSignals();

// A write past the file-size limit (RLIMIT_FSIZE) then fails with EFBIG and
// is reported, instead of SIGXFSZ killing the process with a half file left.
void ignoreFileSizeSignal();

// The signal that asked the run to stop; 0 while none came.
int stopSignal();

// The conventional exit status of a run stopped by `signal`: 128 + its number.
constexpr int exitStatusForSignal(int signal) {
  return 128 + signal;
}

}  // namespace platform
