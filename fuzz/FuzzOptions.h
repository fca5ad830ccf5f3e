#pragma once

// The command line every fuzz driver takes: --runs N --seed S [--input FILE].

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fuzzing {

struct Options {
  long long runs = 100000;
  std::uint64_t seed = 1;
  std::string input;  // one input to check instead of random ones
};

// False on an unknown flag, a flag without its value or a negative count.
inline bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--runs")
      options.runs = std::atoll(value);
    else if (arg == "--seed")
      options.seed = std::strtoull(value, nullptr, 10);
    else if (arg == "--input")
      options.input = value;
    else
      return false;
  }
  return options.runs >= 0;
}

// The whole of an --input file, as bytes.
inline std::string readInput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzzing
