#pragma once

namespace engine {

// A colour with 0-1 channels.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  bool operator==(const Color&) const = default;
};

}  // namespace engine
