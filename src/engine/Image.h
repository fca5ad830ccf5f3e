#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// An RGBA image in memory: row-major from the top row, 4 bytes a pixel, straight
// (non-premultiplied) alpha.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // The pixels carry their own colours (colour emoji): a draw keeps them and
  // takes only its tint's alpha, where it would tint white glyphs.
  bool ownColours = false;

  Image() = default;
  // Every pixel starts as transparent black.
  Image(int width, int height)
      : width(width),
        height(height),
        rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }

  // The pixel's four bytes r, g, b, a; x and y must lie inside the image.
  std::uint8_t* pixel(int x, int y) { return rgba.data() + offset(x, y); }
  const std::uint8_t* pixel(int x, int y) const { return rgba.data() + offset(x, y); }
  std::uint8_t alpha(int x, int y) const { return pixel(x, y)[3]; }

  void fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
      rgba[i] = r;
      rgba[i + 1] = g;
      rgba[i + 2] = b;
      rgba[i + 3] = a;
    }
  }

 private:
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           4;
  }
};

}  // namespace engine
