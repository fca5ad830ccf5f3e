#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// One texture's texels kept for blending them by hand into an RGB888
// surface, pixel for pixel what SDL's software blits give, but over the
// texels that show only: a ring is mostly clear, and SDL's generic
// modulated blit walks every texel of it.
class SoftBlender {
 public:
  // Texels in ARGB8888, row after row.
  SoftBlender(int width, int height, const std::vector<std::uint32_t>& argb);

  // SDL_Blit_ARGB8888_RGB888_Modulate_Blend: `source` (inside the texture)
  // copied 1:1 with its top-left at (x, y), colour and alpha multiplied by
  // `tint`, blended over `target` inside `clip`. False when `source` is not
  // inside the texture (the caller draws through SDL then).
  bool blendTinted(const SDL_Rect& source, int x, int y, const std::array<Uint8, 4>& tint,
                   SDL_Surface* target, const SDL_Rect& clip);

 private:
  struct Span {
    int x0, x1;  // [x0, x1) of a row
    bool opaque = false;
  };
  // The texels multiplied by a tint and by their own alpha, as SDL does
  // before blending: alpha << 24 | red << 16 | green << 8 | blue; and each
  // row's runs of texels that show, the opaque ones apart (copied as they
  // are).
  struct Tinted {
    std::uint32_t tint;
    std::vector<std::uint32_t> texels;
    std::vector<Span> spans;
    std::vector<std::size_t> rowStart;  // height + 1 indices into spans
  };
  const Tinted& tinted(const std::array<Uint8, 4>& tint);
  void findSpans(Tinted& t) const;

  int _width, _height;
  std::vector<std::uint32_t> _argb;
  // A few tints a texture is drawn in (red and blue marks); a fade's many
  // alphas take turns in the last places.
  std::vector<Tinted> _tints;
  std::size_t _nextTint = 0;
};

}  // namespace platform
