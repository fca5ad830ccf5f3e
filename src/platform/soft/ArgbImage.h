#pragma once

#include "engine/Image.h"

namespace platform::soft {

// An image's straight RGBA bytes as ARGB8888 words (every SDL renderer's own
// texture format), `pitch` bytes a row, into `out`. A big image is converted
// in bands on a few threads: one thread alone is held up by memory.
void toArgb(const engine::Image& image, void* out, int pitch);

}  // namespace platform::soft
