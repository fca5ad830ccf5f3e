#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// One texture's texels kept for blending them by hand into an RGB888
// surface, pixel for pixel what SDL's software blits give, but over the
// texels that show only: a ring is mostly clear, and SDL's blits walk every
// texel of it.
//
// Still needed now that frames draw only what changed: a whole frame (the
// first, a resize, a popup over most of the screen) must stay near bare SDL,
// and a hand that scrolls the roads redraws a third of the paper. Measured
// in one run (BM_ExpertPaperFrame, the Expert paper of 99 hands; baseline_render
// 0.42 ms at 960x640, 1.05 ms at 1920x1080): with the blender 0.40 and 0.87 ms
// (0.95x, 0.83x), through SDL's blits 0.88 and 2.65 ms (2.1x, 2.5x). A hand
// that scrolls every road (BM_HandScrollsFrame) 0.47 / 0.59 ms with it,
// 0.62 / 1.07 ms without; one that lands with the roads still
// (BM_HandLandsFrame) 0.16 / 0.17 ms with it, 0.17 / 0.20 ms without.
class SoftBlender {
 public:
  // Texels in ARGB8888, row after row, read in place: they outlive the
  // blender and do not change (a texture's own).
  SoftBlender(int width, int height, const std::uint32_t* argb);

  // SDL_Blit_ARGB8888_RGB888_Modulate_Blend: `source` (inside the texture)
  // copied 1:1 with its top-left at (x, y), colour and alpha multiplied by
  // `tint`, blended over `target` inside `clip`. False when `source` is not
  // inside the texture (the caller draws through SDL then).
  bool blendTinted(const SDL_Rect& source, int x, int y, const std::array<Uint8, 4>& tint,
                   SDL_Surface* target, const SDL_Rect& clip);

  // The untinted blended copy, which SDL draws with other arithmetic
  // (BlitRGBtoRGBPixelAlphaMMX): each channel (s * a >> 8) + (d * (255 - a)
  // >> 8), the alpha byte (a * 255 >> 8) + (d * (255 - a) >> 8), opaque
  // texels copied whole. Same arguments and result as blendTinted.
  bool blendPlain(const SDL_Rect& source, int x, int y, SDL_Surface* target, const SDL_Rect& clip);

  // Whether this SDL blends untinted copies as blendPlain does: other builds
  // pick other blitters. Found once, by blitting every alpha through SDL.
  static bool plainIsSdls();

  // The per-pixel arithmetic of the two blends over `count` texels of any
  // alpha, `texels` premultiplied for the tinted one. Public for the tests,
  // which check them on every input.
  static void blendRunTinted(const std::uint32_t* texels, std::uint32_t* pixels, int count);
  static void blendRunPlain(const std::uint32_t* texels, std::uint32_t* pixels, int count);

 private:
  struct Span {
    int x0, x1;  // [x0, x1) of a row
  };
  // Each row's runs of texels that show, with short clear gaps inside.
  struct Spans {
    std::vector<Span> spans;
    std::vector<std::size_t> rowStart;  // height + 1 indices into spans
  };
  struct Block {
    std::uint16_t x, y, count;  // four texels from there, or the last one to three of a run
  };
  // The texels multiplied by a tint and by their own alpha, as SDL does
  // before blending: alpha << 24 | red << 16 | green << 8 | blue.
  struct Tinted {
    std::uint32_t tint;
    std::vector<std::uint32_t> texels;
  };
  const Tinted& tinted(const std::array<Uint8, 4>& tint);
  // The runs of the texels that show, and the same in fours: the texels
  // that show under any tint are among them.
  void layOut();
  void widenRuns(std::vector<Span>& spans, std::size_t rowStart) const;
  bool inside(const SDL_Rect& source) const;
  // Blends the texels of `source` placed at (x, y) that fall in `visible`.
  template <class Blend>
  void place(const std::uint32_t* texels, const SDL_Rect& source, int x, int y,
             const SDL_Rect& visible, SDL_Surface* target);

  int _width, _height;
  const std::uint32_t* _argb;
  // A few tints a texture is drawn in (red and blue marks); a fade's many
  // alphas take turns in the last places.
  std::vector<Tinted> _tints;
  std::size_t _nextTint = 0;
  bool _laidOut = false;
  Spans _spans;
  bool _blocksFit = false;  // the texture small enough for _blocks
  std::vector<Block> _blocks;
  std::vector<std::size_t> _blockRow;  // height + 1 indices into _blocks
};

}  // namespace platform
