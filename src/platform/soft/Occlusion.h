#pragma once

#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::soft {

// Which draws of a frame an opaque fill drawn later hides (a panel, the
// paper over the felt), found walking the frame from its last draw back to
// its first: a draw wholly under one is left out, and a fill is cut to the
// pieces nothing later covers. Only fills of a thousand pixels and more
// hide; past a few dozen pieces a fill is drawn over instead (more pixels,
// the same frame).
class Occlusion {
 public:
  // A frame of `draws` draws, walked back to front from here.
  void begin(std::size_t draws);
  // Draw `i` is an opaque fill of `pixels` in `pixel` (0x00RRGGBB).
  void opaqueFill(std::size_t i, const SDL_Rect& pixels, std::uint32_t pixel);
  // Draw `i` may touch `box` only.
  void reaches(std::size_t i, const SDL_Rect& box);

  bool covered(std::size_t i) const { return _covered[i]; }
  bool isFill(std::size_t i) const { return _fills[i].fill; }
  std::uint32_t pixel(std::size_t i) const { return _fills[i].pixel; }
  // The pieces of fill `i` to draw: [first, last) of pieces().
  std::size_t first(std::size_t i) const { return _fills[i].begin; }
  std::size_t last(std::size_t i) const { return _fills[i].end; }
  const SDL_Rect& piece(std::size_t k) const { return _pieces[k]; }

 private:
  struct Fill {
    bool fill = false;
    std::uint32_t pixel = 0;
    std::size_t begin = 0, end = 0;  // in _pieces
  };
  // Appends to _pieces the parts of `r` no occluder covers.
  void uncovered(const SDL_Rect& r);

  std::vector<bool> _covered;
  std::vector<Fill> _fills;
  std::vector<SDL_Rect> _occluders, _pieces, _open, _next;
};

}  // namespace platform::soft
