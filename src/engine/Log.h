#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The platform log: a few diagnostic lines, to stderr unless a sink is set
// (tests capture it).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void info(std::string_view message) { write(LogLevel::Info, message); }
  static void warning(std::string_view message) { write(LogLevel::Warning, message); }
  static void error(std::string_view message) { write(LogLevel::Error, message); }
  static void write(LogLevel level, std::string_view message);

  // Replaces the sink; returns the previous one. An empty sink restores stderr.
  static Sink setSink(Sink sink);
};

}  // namespace engine
