#pragma once

#include "engine/Color.h"
#include "engine/Image.h"

namespace engine {

using TextureId = int;  // 0 = none

// Pixels, origin top-left, y down.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
};
struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
};

// What the widget toolkit draws through: textured and plain rectangles,
// straight alpha blended over what is there.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // The output size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  // From straight-alpha RGBA; 0 when the image is empty or malformed, or
  // the texture could not be made.
  virtual TextureId createTexture(const Image& image) = 0;
  // Unknown ids (and 0) are ignored.
  virtual void destroyTexture(TextureId id) = 0;

  virtual void beginFrame(const Color& clear) = 0;
  // Begins a frame over the pixels of the frame last finished, which stay
  // wherever this one draws nothing: nothing is cleared. False, and nothing
  // begun, when they are not kept (none yet, the output was made anew, a
  // backend that keeps no frame).
  virtual bool beginFrameOver() { return false; }
  // Draws `source` (texels; an empty rectangle means the whole texture) of the
  // texture into `dest`, tinted (colour and alpha multiply), clipped to
  // `clip` when given.
  virtual void draw(TextureId texture, const RectF& source, const RectF& dest, const Color& tint,
                    const RectI* clip) = 0;
  // The same, turned `degrees` clockwise on the screen about the centre of
  // `dest`. A renderer that cannot turn draws it unturned.
  virtual void drawRotated(TextureId texture, const RectF& source, const RectF& dest,
                           float /*degrees*/, const Color& tint, const RectI* clip) {
    draw(texture, source, dest, tint, clip);
  }
  // A plain rectangle.
  virtual void fill(const RectF& dest, const Color& color, const RectI* clip) = 0;
  // Presents (window) or finishes (memory).
  virtual void endFrame() = 0;

  // The last finished frame, RGBA, alpha 255.
  virtual Image capture() = 0;
};

}  // namespace engine
