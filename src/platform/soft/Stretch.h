#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "platform/soft/Texels.h"

namespace platform::soft {

// The texels of stretched parts, made once so that each draw of them is a
// 1:1 copy: SDL's software renderer would stretch into a surface it makes
// for every draw.

// A part whose texels do not change one way (`wide`: along its rows; else
// down its columns, the edges of a frame), repeated to `length` texels that
// way, ARGB row after row; empty when the part is not such a part.
std::vector<std::uint32_t> repeatedStrip(const Texels& texels, const SDL_Rect& source, bool wide,
                                         int length);

// `source` resampled to width x height as SDL's stretched copy does
// (linear, as the textures are made); empty when SDL refuses.
std::vector<std::uint32_t> resampled(const Texels& texels, const SDL_Rect& source, int width,
                                     int height);

}  // namespace platform::soft
