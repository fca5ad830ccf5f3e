#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Color.h"
#include "engine/Renderer.h"

namespace platform::soft {

// One draw of a frame as the renderer was asked for it: kept to be run at
// the frame's end (the software path), or to draw a GPU window's finished
// frame again for capture() (its buffer is undefined once presented).
struct DrawCommand {
  engine::TextureId texture = 0;  // 0: a fill
  engine::RectF source, dest;
  engine::Color color;
  bool clipped = false;
  engine::RectI clip;
  float degrees = 0;  // clockwise on the screen

  // The source in whole texels of a texture of that size; all of it when unset.
  SDL_Rect sourceIn(int width, int height) const {
    if (!(source.w > 0 && source.h > 0)) return SDL_Rect{0, 0, width, height};
    return SDL_Rect{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                    static_cast<int>(std::lround(source.w)), static_cast<int>(std::lround(source.h))};
  }
};

// A colour channel as SDL takes it.
inline Uint8 channel(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0f));
}

// A texel's channel multiplied by a tint, as SDL's modulated copies do.
inline std::uint8_t modulate(std::uint8_t texel, float tint) {
  return static_cast<std::uint8_t>(std::lround(texel * std::clamp(tint, 0.0f, 1.0f)));
}

inline void tint(SDL_Texture* texture, const engine::Color& color) {
  SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
  SDL_SetTextureAlphaMod(texture, channel(color.a));
}

}  // namespace platform::soft
