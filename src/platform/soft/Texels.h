#pragma once

#include <SDL_rect.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::soft {

// Runs of opaque texels of one colour, for textures of clear and opaque
// texels only (a road's grid lines): drawn 1:1 they are plain fills.
struct Runs {
  std::uint32_t argb;
  std::vector<SDL_Rect> rects;
};

// A texture's texels as the software renderer reads them (ARGB, `width` a
// row) and what it asks of them before it draws a part: whether the part is
// of one colour, repeats one way, has texels that are not opaque or not
// clear, and the runs of a texture of clear and opaque texels. Answers are
// kept: a texture is drawn in the same few parts frame after frame.
struct Texels {
  int width = 0, height = 0;
  // Found when first drawn whole, 1:1 and untinted.
  mutable std::optional<std::vector<Runs>> runs;
  // Whether a part of the texture has texels that are not fully opaque, or
  // not fully clear: the software renderer copies opaque parts without
  // blending, several times faster, and skips parts that show nothing.
  // Nothing is looked at before a part is first drawn (a grid is megabytes
  // at full HD, drawn cut to its window). A texture is drawn in a few parts
  // (the slices of a frame), each looked at once; past kMaxParts of them a
  // summed-area table of the whole texture answers instead.
  struct Counts {
    std::uint8_t alpha;  // the texels whose alpha is not this one count
    struct Part {
      SDL_Rect rect;
      bool any;
    };
    mutable std::vector<Part> parts;
    mutable std::unique_ptr<std::int32_t[]> sums;  // (width + 1) x (height + 1)
  };
  Counts translucent{255}, shown{0};
  // Software: the texels as ARGB, `width` a row, to find uniform parts; the
  // texture's own memory when it is one tile, else `ownTexels`.
  const std::uint32_t* texels = nullptr;
  std::vector<std::uint32_t> ownTexels;

  // The colour of a part whose texels are all alike; nullopt otherwise.
  std::optional<std::array<std::uint8_t, 4>> uniform(const SDL_Rect& r) const;

  std::uint32_t texel(int x, int y) const {
    return texels[static_cast<std::size_t>(y) * width + x];
  }

  // Whether every row of a part repeats its first (`across`) or every
  // column repeats its first: stretched that way it is its texels repeated.
  bool repeats(const SDL_Rect& r, bool across) const;

  const std::vector<Runs>& runsOf() const;

  // 0 when no texel of the part (clipped to the texture) counts, else more:
  // how many when a table answers, 1 when the part was looked at or the
  // texels are not at hand.
  std::int32_t count(const Counts& table, const SDL_Rect& r) const;

  // Whether a texel inside the texture has an alpha other than `alpha`;
  // each row is folded whole (the loop vectorises), rows stop at the first.
  bool anyCounts(std::uint8_t alpha, const SDL_Rect& r) const;
};

// The opaque texels of an image of clear and opaque texels only, as
// rectangles of one colour each; empty when the image has translucent
// texels or the rectangles would not be few.
std::vector<Runs> findRuns(int width, int height, const std::uint32_t* argb);

}  // namespace platform::soft
