/*
 * Sends each message to the installed sink, or to stderr when there is none.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& currentSink() {
  static Log::Sink sink;
  return sink;
}
}  // namespace

void Log::write(LogLevel level, std::string_view message) {
  // Held while the sink runs, so a sink must not log or call setSink itself: the mutex is not
  // recursive.
  std::lock_guard lock(sinkMutex());
  if (auto& sink = currentSink()) {
    sink(level, message);
    return;
  }
  const char* tag = level == LogLevel::Error     ? "error"
                    : level == LogLevel::Warning ? "warning"
                                                 : "info";
  // The precision bounds the read, as a string_view need not end in a null byte.
  std::fprintf(stderr, "scoreboard %s: %.*s\n", tag, static_cast<int>(message.size()),
               message.data());
}

Log::Sink Log::setSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  return std::exchange(currentSink(), std::move(sink));
}

}  // namespace engine
