#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/soft/DrawCommand.h"
#include "platform/soft/Occlusion.h"
#include "platform/soft/SoftDrawer.h"
#include "platform/soft/SoftTexture.h"

namespace platform::soft {

// A frame in memory drawn at its end rather than draw by draw, so that what
// a later opaque fill (a panel, the paper) covers is left out: whole draws
// under one, and the covered parts of fills (Occlusion).
class DeferredFrame {
 public:
  // The texture of an id; null when there is none.
  using Find = std::function<const SoftTexture*(engine::TextureId)>;
  // Draws one command the way the renderer draws it as it comes.
  using Run = std::function<void(const DrawCommand&)>;

  void clear() { _draws.clear(); }
  void add(const DrawCommand& c) { _draws.push_back(c); }

  // Runs the draws kept into `drawer`'s surface, then forgets them; the
  // uncovered parts of opaque fills are filled by hand.
  void run(SoftDrawer& drawer, const Find& find, const Run& run);

 private:
  // Whether a draw comes down to an opaque fill of whole pixels, and which.
  bool opaqueFill(const DrawCommand& c, const Find& find, const SDL_Surface& surface,
                  SDL_Rect& pixels, SDL_Color& color) const;

  std::vector<DrawCommand> _draws;
  Occlusion _occlusion;  // kept between frames: its buffers are reused
};

}  // namespace platform::soft
