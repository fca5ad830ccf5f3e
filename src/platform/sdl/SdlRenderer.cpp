#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/SdlWindow.h"
#include "platform/soft/SoftBlender.h"
#include "platform/soft/ArgbImage.h"
#include "platform/soft/Occlusion.h"
#include "platform/soft/Stretch.h"
#include "platform/soft/Texels.h"

namespace platform {
namespace {

// Far above any screen; keeps width * height * 4 well inside an int.
constexpr int kMaxSide = 16384;
// An image larger than a texture may be is kept in tiles; this bounds its size.
constexpr int kMaxImageSide = 65536;
constexpr std::size_t kMaxImagePixels = std::size_t{1} << 28;
// A repeated part's strip (see drawRepeated): its length, and how many parts
// of a texture are looked at.
constexpr int kStripLength = 512;
constexpr std::size_t kMaxStrips = 32;
using soft::Runs;
using soft::toArgb;

// Textures up to this size are blended by hand when drawn 1:1 (see SoftBlender).
constexpr std::size_t kMaxBlendedPixels = std::size_t{1} << 20;
// Stretched copies kept per texture (see drawScaled).
constexpr std::size_t kMaxScaled = 8;

std::uint8_t modulate(std::uint8_t texel, float tint) {
  return static_cast<std::uint8_t>(std::lround(texel * std::clamp(tint, 0.0f, 1.0f)));
}

// Four pixels a store where the compiler would write one.
void fillRow(std::uint32_t* out, int count, std::uint32_t pixel) {
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  for (; count >= 4; count -= 4, out += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
#endif
  std::fill_n(out, count, pixel);
}

Uint8 channel(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  return static_cast<Uint8>(std::lround(v * 255.0f));
}

bool finite(const engine::RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// One draw of a frame, kept for a window so that capture() can draw the
// finished frame again: a window's buffer is undefined once presented.
struct Command {
  engine::TextureId texture = 0;  // 0: a fill
  engine::RectF source, dest;
  engine::Color color;
  bool clipped = false;
  engine::RectI clip;
  float degrees = 0;  // clockwise on the screen
};

}  // namespace

struct SdlRenderer::Impl {
  // A part of a texture's image in one SDL texture: one for most, several
  // for an image larger than the renderer's textures may be.
  struct Tile {
    SDL_Texture* texture = nullptr;
    SDL_Rect area;  // in the image's texels
  };
  // The texels' own questions (soft::Texels); the rest is SDL's.
  struct Texture : soft::Texels {
    std::vector<Tile> tiles;
    mutable std::unique_ptr<SoftBlender> blender;  // made when first blended by hand
    // Parts stretched one way whose texels do not change that way, repeated
    // in a texture of their own (none: the part is not one of them).
    struct Strip {
      SDL_Rect source;
      bool wide;
      std::unique_ptr<Texture> look;  // none: the part is not one
    };
    mutable std::vector<Strip> strips;
    // Parts drawn stretched, resampled once: SDL resamples a stretched copy
    // into a surface it makes for every draw, then copies that 1:1.
    struct Scaled {
      SDL_Rect source;
      int width, height;
      std::unique_ptr<Texture> look;
    };
    mutable std::vector<Scaled> scaled;
    mutable std::size_t nextScaled = 0;

  };

  SDL_Renderer* renderer = nullptr;
  // The frame's pixels in memory: the headless target, or a window's surface
  // when SDL draws into it in software; null for a window drawn on the GPU.
  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;  // set when `surface` is that window's
  bool software = false;
  bool ownBlits = true;  // off: every copy goes through SDL (tests compare)
  // For clipped, scaled draws on the software renderer (see drawCut).
  SDL_Texture* scratch = nullptr;
  int maxTextureSide = kMaxSide;
  std::vector<SDL_Rect> placedRuns;  // reused by each draw of runs
  int scratchWidth = 0, scratchHeight = 0;
  std::unordered_map<engine::TextureId, Texture> textures;
  engine::TextureId nextId = 1;

  // The clip SDL has now, so that runs of draws with one clip set it once.
  bool clipOn = false;
  SDL_Rect clipRect{};

  // A GPU window's frames are drawn into this target texture and copied to
  // the window: its back buffer is undefined once presented, the layer keeps
  // the frame to draw the next one over (and to read back).
  SDL_Texture* layer = nullptr;
  int layerWidth = 0, layerHeight = 0;
  bool layerKept = false;  // holds the frame last finished
  // In memory: the surface the last frame was finished in, and its size.
  const SDL_Surface* keptSurface = nullptr;
  int keptWidth = 0, keptHeight = 0;

  std::vector<Command> frame, finished;  // headless: the frame's draws, run at its end
  soft::Occlusion occlusion;  // the pass over a headless frame, kept between frames
  engine::Color frameClear, finishedClear;

  ~Impl() {
    for (auto& [id, t] : textures) destroyTiles(t);
    if (scratch) SDL_DestroyTexture(scratch);
    if (layer) SDL_DestroyTexture(layer);
    if (surface && !window) {
      // The software renderer is ours alone; a window's belongs to the window.
      if (renderer) SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
  }

  // A window's surface is made anew after a resize, the old one freed.
  void takeWindowSurface() {
    if (!window) return;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s && !handDrawable(s)) s = nullptr;
    surface = s;
  }

  // The hand-drawn fills and blends write 32-bit RGB pixels straight into memory.
  static bool handDrawable(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(s);
  }

  bool recording() const { return surface == nullptr && !layer; }
  bool onGpu() const { return surface == nullptr; }

  // The GPU's layer at the output's size, the renderer drawing into it;
  // false (drawing straight to the window) when targets are not to be had.
  bool drawIntoLayer() {
    if (surface || !SDL_RenderTargetSupported(renderer)) return false;
    SDL_SetRenderTarget(renderer, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (!layer || layerWidth != w || layerHeight != h) {
      if (layer) SDL_DestroyTexture(layer);
      layerKept = false;
      layer = w > 0 && h > 0 ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, w, h)
                             : nullptr;
      layerWidth = layer ? w : 0;
      layerHeight = layer ? h : 0;
    }
    if (!layer || SDL_SetRenderTarget(renderer, layer) != 0) return false;
    forgetClip();
    return true;
  }

  // A target switch leaves SDL's clip its own way: none is set from here.
  void forgetClip() {
    SDL_RenderSetClipRect(renderer, nullptr);
    clipOn = false;
  }

  // Whether the last finished frame's pixels are there to draw over.
  bool frameKept() {
    if (surface) return surface == keptSurface && surface->w == keptWidth && surface->h == keptHeight;
    if (!layerKept) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w == layerWidth && h == layerHeight && drawIntoLayer() && layerKept;
  }

  // The layer onto the window, presented.
  void presentLayer() {
    SDL_SetRenderTarget(renderer, nullptr);
    forgetClip();
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(layer, 255, 255, 255);
    SDL_SetTextureAlphaMod(layer, 255);
    SDL_RenderCopy(renderer, layer, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    layerKept = true;
  }
  bool deferring() const { return surface != nullptr && ownBlits; }

  // A software texture of one tile, the image converted into it.
  bool convertInto(Texture& entry, const engine::Image& image);
  // Keeps a made texture under a new id (software: with what draws look up).
  engine::TextureId keep(Texture&& entry);

  static void destroyTiles(Texture& t) {
    for (const Tile& tile : t.tiles) SDL_DestroyTexture(tile.texture);
    t.tiles.clear();
    for (const Texture::Scaled& scaled : t.scaled)
      if (scaled.look) destroyTiles(*scaled.look);
    t.scaled.clear();
    for (const Texture::Strip& strip : t.strips)
      if (strip.look) destroyTiles(*strip.look);
    t.strips.clear();
  }

  void clear(const engine::Color& c) {
    SDL_SetRenderDrawColor(renderer, channel(c.r), channel(c.g), channel(c.b), 255);
    setClip(nullptr);
    SDL_RenderClear(renderer);
  }

  // False when the clip hides everything.
  bool setClip(const engine::RectI* clip) {
    if (!clip) {
      if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
      clipOn = false;
      return true;
    }
    if (clip->w <= 0 || clip->h <= 0) return false;
    const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    if (!clipOn || !SDL_RectEquals(&r, &clipRect)) {
      SDL_RenderSetClipRect(renderer, &r);
      clipOn = true;
      clipRect = r;
    }
    return true;
  }

  void run(const Command& c) {
    if (!setClip(c.clipped ? &c.clip : nullptr)) return;
    const SDL_FRect dest{c.dest.x, c.dest.y, c.dest.w, c.dest.h};
    if (c.texture == 0) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, channel(c.color.r), channel(c.color.g), channel(c.color.b),
                             channel(c.color.a));
      SDL_RenderFillRectF(renderer, &dest);
      return;
    }
    auto it = textures.find(c.texture);
    if (it == textures.end()) return;
    const Texture& t = it->second;
    const SDL_Rect source = sourceOf(c, t);
    if (t.tiles.size() == 1) {
      drawPiece(t, t.tiles.front(), source, dest, c, nullptr);
      return;
    }
    // Each tile draws its share of the source into its share of the dest.
    if (source.w <= 0 || source.h <= 0) return;
    const float sx = dest.w / static_cast<float>(source.w);
    const float sy = dest.h / static_cast<float>(source.h);
    for (const Tile& tile : t.tiles) {
      SDL_Rect part;
      if (!SDL_IntersectRect(&source, &tile.area, &part)) continue;
      const SDL_FRect piece{dest.x + static_cast<float>(part.x - source.x) * sx,
                            dest.y + static_cast<float>(part.y - source.y) * sy,
                            static_cast<float>(part.w) * sx, static_cast<float>(part.h) * sy};
      const SDL_FPoint centre{dest.x + dest.w / 2 - piece.x, dest.y + dest.h / 2 - piece.y};
      drawPiece(t, tile, part, piece, c, &centre);
    }
  }

  static SDL_Rect sourceOf(const Command& c, const Texture& t) {
    if (!(c.source.w > 0 && c.source.h > 0)) return SDL_Rect{0, 0, t.width, t.height};
    return SDL_Rect{
        static_cast<int>(std::lround(c.source.x)), static_cast<int>(std::lround(c.source.y)),
        static_cast<int>(std::lround(c.source.w)), static_cast<int>(std::lround(c.source.h))};
  }

  // The pixels a draw may touch: its box widened to whole pixels, turned
  // ones the circle about their centre, within the clip and the frame.
  SDL_Rect reach(const Command& c) const {
    float x0 = c.dest.x, y0 = c.dest.y, x1 = c.dest.x + c.dest.w, y1 = c.dest.y + c.dest.h;
    if (c.degrees != 0) {
      const float r = std::hypot(c.dest.w, c.dest.h) / 2;
      const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
      x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
    }
    const auto side = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    SDL_Rect box{side(std::floor(x0)) - 1, side(std::floor(y0)) - 1, 0, 0};
    box.w = side(std::ceil(x1)) + 1 - box.x;
    box.h = side(std::ceil(y1)) + 1 - box.y;
    return within(box, c);
  }

  SDL_Rect within(const SDL_Rect& box, const Command& c) const {
    SDL_Rect out{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&box, &out, &out)) return SDL_Rect{};
    const SDL_Rect clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
    if (c.clipped && !SDL_IntersectRect(&clip, &out, &out)) return SDL_Rect{};
    return out;
  }

  // Whether a draw comes down to an opaque fill of whole pixels, and which.
  bool opaqueFill(const Command& c, SDL_Rect& pixels, SDL_Color& color) const {
    if (c.degrees != 0) return false;
    const SDL_Rect box{static_cast<int>(c.dest.x), static_cast<int>(c.dest.y),
                       static_cast<int>(c.dest.w), static_cast<int>(c.dest.h)};
    if (static_cast<float>(box.x) != c.dest.x || static_cast<float>(box.y) != c.dest.y ||
        static_cast<float>(box.w) != c.dest.w || static_cast<float>(box.h) != c.dest.h)
      return false;
    if (c.texture == 0) {
      if (channel(c.color.a) != 255) return false;
      color = SDL_Color{channel(c.color.r), channel(c.color.g), channel(c.color.b), 255};
    } else {
      // As drawPiece draws a stretched part of one colour.
      auto it = textures.find(c.texture);
      if (it == textures.end() || it->second.tiles.size() != 1) return false;
      const Texture& t = it->second;
      const SDL_Rect source = sourceOf(c, t);
      if (!(c.dest.w * c.dest.h > 16.0f * source.w * source.h)) return false;
      const auto texel = t.uniform(source);
      if (!texel || modulate((*texel)[3], c.color.a) != 255) return false;
      color = SDL_Color{modulate((*texel)[0], c.color.r), modulate((*texel)[1], c.color.g),
                        modulate((*texel)[2], c.color.b), 255};
    }
    pixels = within(box, c);
    return pixels.w > 0 && pixels.h > 0;
  }

  // Runs a headless frame's draws, leaving out the pixels that a later
  // opaque fill (a panel, the paper) covers: whole draws under one, and the
  // covered parts of fills.
  void runPending() {
    const std::size_t n = frame.size();
    occlusion.begin(n);
    for (std::size_t i = n; i-- > 0;) {
      const Command& c = frame[i];
      SDL_Rect pixels;
      SDL_Color color;
      if (opaqueFill(c, pixels, color))
        occlusion.opaqueFill(i, pixels,
                             std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b);
      else
        occlusion.reaches(i, reach(c));
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (occlusion.covered(i)) continue;
      if (!occlusion.isFill(i)) {
        run(frame[i]);
        continue;
      }
      for (std::size_t k = occlusion.first(i); k < occlusion.last(i); ++k)
        fillPixels(occlusion.piece(k), occlusion.pixel(i));
    }
    frame.clear();
  }

  // An opaque fill of pixels inside the surface, by hand: SDL's fill writes
  // past the cache, and the blends that follow read the pixels back from
  // memory.
  void fillPixels(const SDL_Rect& r, std::uint32_t pixel) {
    SDL_RenderFlush(renderer);
    fillFlushed(r, pixel);
  }

  // The same once what SDL has queued has landed.
  void fillFlushed(const SDL_Rect& r, std::uint32_t pixel) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(r.y) * surface->pitch;
    for (int y = 0; y < r.h; ++y, row += surface->pitch)
      fillRow(reinterpret_cast<std::uint32_t*>(row) + r.x, r.w, pixel);
  }

  // `source` in the image's texels, inside the tile; `centre` turns a piece
  // of a larger draw about that draw's centre.
  void drawPiece(const Texture& t, const Tile& tile, const SDL_Rect& source, const SDL_FRect& dest,
                 const Command& c, const SDL_FPoint* centre) {
    const SDL_Rect local{source.x - tile.area.x, source.y - tile.area.y, source.w, source.h};
    // Turned copies (the busy spinner) go straight through.
    if (c.degrees != 0) {
      tint(tile.texture, c.color);
      SDL_RenderCopyExF(renderer, tile.texture, &local, &dest, c.degrees, centre, SDL_FLIP_NONE);
      return;
    }
    if (software && t.count(t.shown, source) == 0) return;  // nothing but clear texels
    if (software && drawRuns(t, source, dest, c.color)) return;
    const bool opaque = software && c.color.a >= 1 && t.count(t.translucent, source) == 0;
    // A stretched part of one colour (the middle of a frame or of the paper,
    // a popup's dim backdrop) is a fill, far cheaper than resampling it, and
    // clipped exactly.
    if (software && dest.w * dest.h > 16.0f * source.w * source.h) {
      if (const auto texel = t.uniform(source)) {
        const std::uint8_t alpha = modulate((*texel)[3], c.color.a);
        SDL_SetRenderDrawBlendMode(renderer,
                                   alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, modulate((*texel)[0], c.color.r),
                               modulate((*texel)[1], c.color.g), modulate((*texel)[2], c.color.b),
                               alpha);
        SDL_RenderFillRectF(renderer, &dest);
        return;
      }
    }
    if (blendTinted(t, source, dest, c.color)) return;
    if (drawRepeated(t, source, dest, c)) return;
    if (drawScaled(t, source, dest, c)) return;
    if (software && clipOn) {
      // The software renderer places copies on whole pixels, truncated.
      const SDL_Rect placed{static_cast<int>(dest.x), static_cast<int>(dest.y),
                            static_cast<int>(dest.w), static_cast<int>(dest.h)};
      SDL_Rect visible;
      if (!SDL_IntersectRect(&placed, &clipRect, &visible)) return;
      if ((placed.w != local.w || placed.h != local.h) && !SDL_RectEquals(&visible, &placed)) {
        drawCut(tile.texture, local, placed, c.color);
        return;
      }
    }
    if (opaque) SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_NONE);
    tint(tile.texture, c.color);
    SDL_RenderCopyF(renderer, tile.texture, &local, &dest);
    if (opaque) SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_BLEND);
  }

  // A whole texture of clear and opaque texels drawn 1:1 and untinted, as
  // fills of its runs: the same pixels as the copy, without blending.
  bool drawRuns(const Texture& t, const SDL_Rect& source, const SDL_FRect& dest,
                const engine::Color& color) {
    // Placed as SDL places a copy, each side truncated: 1:1 when the
    // truncated size is the texture's.
    const int x = static_cast<int>(dest.x), y = static_cast<int>(dest.y);
    if (source.x != 0 || source.y != 0 || source.w != t.width || source.h != t.height ||
        static_cast<int>(dest.w) != t.width || static_cast<int>(dest.h) != t.height ||
        color.r < 1 || color.g < 1 || color.b < 1 || color.a < 1)
      return false;
    if (t.runsOf().empty()) return false;
    if (surface && ownBlits) {
      // By hand: SDL fills a line one pixel wide a row at a time, each
      // row a call.
      SDL_Rect bounds{0, 0, surface->w, surface->h};
      if (clipOn && !SDL_IntersectRect(&clipRect, &bounds, &bounds)) return true;
      SDL_RenderFlush(renderer);
      for (const Runs& runs : *t.runs)
        for (const SDL_Rect& r : runs.rects) {
          const SDL_Rect placed{r.x + x, r.y + y, r.w, r.h};
          SDL_Rect visible;
          if (SDL_IntersectRect(&placed, &bounds, &visible))
            fillFlushed(visible, runs.argb & 0xffffff);
        }
      return true;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (const Runs& runs : *t.runs) {
      placedRuns.resize(runs.rects.size());
      for (std::size_t i = 0; i < runs.rects.size(); ++i) {
        const SDL_Rect& r = runs.rects[i];
        placedRuns[i] = SDL_Rect{r.x + x, r.y + y, r.w, r.h};
      }
      SDL_SetRenderDrawColor(renderer, (runs.argb >> 16) & 0xff, (runs.argb >> 8) & 0xff,
                             runs.argb & 0xff, 255);
      SDL_RenderFillRects(renderer, placedRuns.data(), static_cast<int>(placedRuns.size()));
    }
    return true;
  }

  // A part stretched one way only whose texels do not change that way (the
  // edges of a frame) is the same texels repeated: 1:1 copies of a strip of
  // them side by side, where SDL would stretch into a surface it makes for
  // each draw.
  bool drawRepeated(const Texture& t, const SDL_Rect& source, const SDL_FRect& dest,
                    const Command& c) {
    if (!software || !ownBlits) return false;
    const bool wide =
        dest.h == static_cast<float>(source.h) && dest.w != static_cast<float>(source.w);
    const bool tall =
        dest.w == static_cast<float>(source.w) && dest.h != static_cast<float>(source.h);
    const int x = static_cast<int>(dest.x), y = static_cast<int>(dest.y);
    const int w = static_cast<int>(dest.w), h = static_cast<int>(dest.h);
    if (!(wide || tall) || static_cast<float>(x) != dest.x || static_cast<float>(y) != dest.y ||
        static_cast<float>(w) != dest.w || static_cast<float>(h) != dest.h)
      return false;
    const Texture* strip = stripOf(t, source, wide);
    if (!strip) return false;
    const int length = wide ? w : h;
    for (int at = 0; at < length; at += kStripLength) {
      const int part = std::min(kStripLength, length - at);
      const SDL_Rect piece{0, 0, wide ? part : source.w, wide ? source.h : part};
      const SDL_FRect placed{static_cast<float>(wide ? x + at : x),
                             static_cast<float>(wide ? y : y + at), static_cast<float>(piece.w),
                             static_cast<float>(piece.h)};
      drawPiece(*strip, strip->tiles.front(), piece, placed, c, nullptr);
    }
    return true;
  }

  const Texture* stripOf(const Texture& t, const SDL_Rect& source, bool wide) {
    for (const Texture::Strip& strip : t.strips)
      if (strip.wide == wide && SDL_RectEquals(&strip.source, &source)) return strip.look.get();
    if (t.strips.size() >= kMaxStrips) return nullptr;
    Texture::Strip& strip = t.strips.emplace_back(Texture::Strip{source, wide, nullptr});
    std::vector<std::uint32_t> argb = soft::repeatedStrip(t, source, wide, kStripLength);
    if (argb.empty()) return nullptr;
    strip.look = madeTexture(std::move(argb), wide ? kStripLength : source.w,
                             wide ? source.h : kStripLength);
    return strip.look.get();
  }

  // A stretched copy that lies wholly inside the frame: SDL resamples the
  // part into a surface of the drawn size (linear, as the textures are made)
  // and copies that 1:1. Its resampled texels are kept, so each later draw
  // is only the copy, which a clip cuts exactly (as drawCut would).
  bool drawScaled(const Texture& t, const SDL_Rect& source, const SDL_FRect& dest,
                  const Command& c) {
    if (!software || !ownBlits || !surface || t.tiles.size() != 1 || !t.texels) return false;
    const SDL_Rect placed{static_cast<int>(dest.x), static_cast<int>(dest.y),
                          static_cast<int>(dest.w), static_cast<int>(dest.h)};
    if (placed.w <= 0 || placed.h <= 0 || (placed.w == source.w && placed.h == source.h) ||
        static_cast<std::size_t>(placed.w) * placed.h > kMaxBlendedPixels)
      return false;
    const SDL_Rect frameRect{0, 0, surface->w, surface->h};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&placed, &frameRect, &inside) || !SDL_RectEquals(&inside, &placed))
      return false;
    if (clipOn && !SDL_HasIntersection(&placed, &clipRect)) return true;
    const Texture* look = scaledLook(t, source, placed.w, placed.h);
    if (!look) return false;
    const SDL_FRect at{static_cast<float>(placed.x), static_cast<float>(placed.y),
                       static_cast<float>(placed.w), static_cast<float>(placed.h)};
    drawPiece(*look, look->tiles.front(), SDL_Rect{0, 0, placed.w, placed.h}, at, c, nullptr);
    return true;
  }

  const Texture* scaledLook(const Texture& t, const SDL_Rect& source, int width, int height) {
    for (const Texture::Scaled& s : t.scaled)
      if (s.width == width && s.height == height && SDL_RectEquals(&s.source, &source))
        return s.look.get();
    std::vector<std::uint32_t> argb = soft::resampled(t, source, width, height);
    if (argb.empty()) return nullptr;
    std::unique_ptr<Texture> look = madeTexture(std::move(argb), width, height);
    if (!look) return nullptr;
    Texture::Scaled made{source, width, height, std::move(look)};
    // A part drawn at many sizes (one that grows in) keeps its latest few.
    if (t.scaled.size() < kMaxScaled) return t.scaled.emplace_back(std::move(made)).look.get();
    Texture::Scaled& slot = t.scaled[t.nextScaled];
    t.nextScaled = (t.nextScaled + 1) % kMaxScaled;
    if (slot.look) destroyTiles(*slot.look);
    slot = std::move(made);
    return slot.look.get();
  }

  // A texture of texels made here, of one tile, with what draws look up.
  // Software only: as for an image (see convertInto), the texels are copied
  // into the texture's own surface and read back from there, not kept twice.
  std::unique_ptr<Texture> madeTexture(std::vector<std::uint32_t>&& argb, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    auto made = std::make_unique<Texture>();
    made->tiles.push_back({texture, SDL_Rect{0, 0, width, height}});
    made->width = width;
    made->height = height;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
      destroyTiles(*made);
      return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
      std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * pitch,
                  argb.data() + static_cast<std::size_t>(y) * width, row);
    SDL_UnlockTexture(texture);
    if (static_cast<std::size_t>(pitch) == row) {
      made->texels = static_cast<const std::uint32_t*>(pixels);
    } else {
      made->ownTexels = std::move(argb);
      made->texels = made->ownTexels.data();
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return made;
  }

  // A 1:1 copy into the headless surface, blended by hand over the texels
  // that show only: SDL's generic modulated blit is several times slower
  // than its plain one, and both walk every clear texel. Untinted copies
  // only where SDL's plain blend is known to give the same pixels.
  bool blendTinted(const Texture& t, const SDL_Rect& source, const SDL_FRect& dest,
                   const engine::Color& color) {
    const std::array<Uint8, 4> mod{channel(color.r), channel(color.g), channel(color.b),
                                   channel(color.a)};
    const bool plain = mod[0] == 255 && mod[1] == 255 && mod[2] == 255 && mod[3] == 255;
    if (!surface || !ownBlits || (plain && !SoftBlender::plainIsSdls())) return false;
    const int x = static_cast<int>(dest.x), y = static_cast<int>(dest.y);
    if (static_cast<float>(x) != dest.x || static_cast<float>(y) != dest.y ||
        dest.w != static_cast<float>(source.w) || dest.h != static_cast<float>(source.h))
      return false;
    if (!t.blender) {
      if (!t.texels || static_cast<std::size_t>(t.width) * t.height > kMaxBlendedPixels)
        return false;
      t.blender = std::make_unique<SoftBlender>(t.width, t.height, t.texels);
    }
    SDL_Rect bounds{0, 0, surface->w, surface->h};
    if (clipOn && !SDL_IntersectRect(&clipRect, &bounds, &bounds)) return true;
    // Whatever SDL has queued lands first.
    SDL_RenderFlush(renderer);
    return plain ? t.blender->blendPlain(source, x, y, surface, bounds)
                 : t.blender->blendTinted(source, x, y, mod, surface, bounds);
  }

  void tint(SDL_Texture* texture, const engine::Color& color) {
    SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(texture, channel(color.a));
  }

  // The software renderer clips a scaled copy by stretching the visible
  // part of the source, rounded to whole texels, into the visible part of
  // the destination: the texels shift, and a sliver of a magnified texel
  // rounds to nothing and vanishes. Scaling into a scratch texture first and
  // copying that 1:1 clips exactly what an unclipped draw would have shown.
  void drawCut(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& placed,
               const engine::Color& color) {
    if (!scratch || scratchWidth < placed.w || scratchHeight < placed.h) {
      if (scratch) SDL_DestroyTexture(scratch);
      scratchWidth = std::max(scratchWidth, placed.w);
      scratchHeight = std::max(scratchHeight, placed.h);
      scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  scratchWidth, scratchHeight);
      if (!scratch) {
        scratchWidth = scratchHeight = 0;
        return;
      }
    }
    const SDL_Rect scaled{0, 0, placed.w, placed.h};
    // Switching targets runs what is queued, so the previous cut draw has
    // read the scratch before it is drawn over. SDL keeps the screen's clip
    // across the switch.
    if (SDL_SetRenderTarget(renderer, scratch) != 0) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    tint(texture, engine::Color{1, 1, 1, 1});
    SDL_RenderCopy(renderer, texture, &source, &scaled);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    tint(scratch, color);
    SDL_RenderCopy(renderer, scratch, &scaled, &placed);
  }

  void submit(const Command& c) {
    if (!finite(c.dest) || !(c.dest.w > 0) || !(c.dest.h > 0)) return;
    if (c.texture != 0 && !finite(c.source)) return;
    if (deferring() || recording()) frame.push_back(c);
    if (!deferring()) run(c);
  }
};

std::unique_ptr<SdlRenderer> SdlRenderer::headless(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    if (error)
      *error = "cannot draw a " + std::to_string(width) + "x" + std::to_string(height) + " frame";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!impl->surface) {
    if (error) *error = std::string("cannot make a frame in memory: ") + SDL_GetError();
    return nullptr;
  }
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) {
    if (error) *error = std::string("cannot draw in memory: ") + SDL_GetError();
    return nullptr;
  }
  impl->software = true;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SdlWindow& window, std::string* error) {
  if (!window.sdlRenderer()) {
    if (error) *error = "the window has no renderer";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->renderer = window.sdlRenderer();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl->renderer, &info) != 0) info = SDL_RendererInfo{};
  impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (info.max_texture_width > 0) impl->maxTextureSide = std::min(kMaxSide, info.max_texture_width);
  if (info.max_texture_height > 0)
    impl->maxTextureSide = std::min(impl->maxTextureSide, info.max_texture_height);
  // Another user of the renderer may have left a clip behind.
  SDL_RenderSetClipRect(impl->renderer, nullptr);
  // SDL's software renderer draws into the window's surface: the frame is
  // drawn there the way a headless one is, our own cuts included.
  if (impl->software && window.sdlWindow()) {
    impl->window = window.sdlWindow();
    impl->takeWindowSurface();
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

int SdlRenderer::width() const {
  _impl->takeWindowSurface();
  if (_impl->surface) return _impl->surface->w;
  int w = 0;
  SDL_GetRendererOutputSize(_impl->renderer, &w, nullptr);
  return w;
}

int SdlRenderer::height() const {
  _impl->takeWindowSurface();
  if (_impl->surface) return _impl->surface->h;
  int h = 0;
  SDL_GetRendererOutputSize(_impl->renderer, nullptr, &h);
  return h;
}

engine::TextureId SdlRenderer::createTexture(const engine::Image& image) {
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide ||
      image.height > kMaxImageSide ||
      static_cast<std::size_t>(image.width) * image.height > kMaxImagePixels ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return 0;
  Impl::Texture entry;
  entry.width = image.width;
  entry.height = image.height;
  const int side = _impl->maxTextureSide;
  if (_impl->software && image.width <= side && image.height <= side) {
    if (!_impl->convertInto(entry, image)) return 0;
    return _impl->keep(std::move(entry));
  }
  // ARGB8888 is every renderer's own format (and the scratch's): no
  // conversion per draw, and cut draws blend through the same code.
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(image.width) * image.height);
  toArgb(image, argb.data(), image.width * 4);
  // Larger than one texture may be: in tiles.
  for (int y = 0; y < image.height; y += side)
    for (int x = 0; x < image.width; x += side) {
      const SDL_Rect area{x, y, std::min(side, image.width - x), std::min(side, image.height - y)};
      SDL_Texture* texture = SDL_CreateTexture(_impl->renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, area.w, area.h);
      if (texture) entry.tiles.push_back({texture, area});
      if (!texture ||
          SDL_UpdateTexture(texture, nullptr, &argb[static_cast<std::size_t>(y) * image.width + x],
                            image.width * 4) != 0) {
        Impl::destroyTiles(entry);
        return 0;
      }
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
  if (_impl->software) entry.ownTexels = std::move(argb);
  return _impl->keep(std::move(entry));
}

bool SdlRenderer::Impl::convertInto(Texture& entry, const engine::Image& image) {
  // The software renderer's texture is a surface whose pixels stay put and
  // keep what is written into them: the image is converted straight into it,
  // and the renderer reads its texels back from there, one copy in all.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
  if (!texture) return false;
  entry.tiles.push_back({texture, SDL_Rect{0, 0, image.width, image.height}});
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    destroyTiles(entry);
    return false;
  }
  toArgb(image, pixels, pitch);
  SDL_UnlockTexture(texture);
  if (pitch == image.width * 4) {
    entry.texels = static_cast<const std::uint32_t*>(pixels);
  } else {
    entry.ownTexels.resize(static_cast<std::size_t>(image.width) * image.height);
    toArgb(image, entry.ownTexels.data(), image.width * 4);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return true;
}

engine::TextureId SdlRenderer::Impl::keep(Texture&& entry) {
  const engine::TextureId id = nextId++;
  Texture& kept = textures.emplace(id, std::move(entry)).first->second;
  if (software && !kept.texels) kept.texels = kept.ownTexels.data();
  return id;
}

void SdlRenderer::destroyTexture(engine::TextureId id) {
  auto it = _impl->textures.find(id);
  if (it == _impl->textures.end()) return;
  if (_impl->deferring()) _impl->runPending();  // draws of it already asked for land
  Impl::destroyTiles(it->second);
  _impl->textures.erase(it);
}

void SdlRenderer::setOwnBlits(bool on) {
  if (_impl->deferring()) _impl->runPending();
  _impl->ownBlits = on;
}

bool SdlRenderer::drawsInMemory() const {
  return _impl->surface != nullptr;
}

int SdlRenderer::textureCount() const {
  return static_cast<int>(_impl->textures.size());
}

void SdlRenderer::beginFrame(const engine::Color& clear) {
  _impl->frame.clear();
  _impl->takeWindowSurface();
  _impl->frameClear = clear;
  if (_impl->onGpu() && !_impl->drawIntoLayer() && _impl->layer) {
    SDL_DestroyTexture(_impl->layer);  // the output can no longer be drawn into it
    _impl->layer = nullptr;
    _impl->layerKept = false;
  }
  if (_impl->deferring()) {
    // A fill like any other, so that what covers it is not cleared first.
    fill({0, 0, static_cast<float>(width()), static_cast<float>(height())},
         {clear.r, clear.g, clear.b, 1}, nullptr);
    return;
  }
  _impl->clear(clear);
}

bool SdlRenderer::beginFrameOver() {
  _impl->takeWindowSurface();
  if (!_impl->frameKept()) return false;
  _impl->frame.clear();
  return true;
}

void SdlRenderer::draw(engine::TextureId texture, const engine::RectF& source,
                       const engine::RectF& dest, const engine::Color& tint,
                       const engine::RectI* clip) {
  if (texture == 0) return;
  _impl->submit(
      Command{texture, source, dest, tint, clip != nullptr, clip ? *clip : engine::RectI{}});
}

void SdlRenderer::drawRotated(engine::TextureId texture, const engine::RectF& source,
                              const engine::RectF& dest, float degrees, const engine::Color& tint,
                              const engine::RectI* clip) {
  if (texture == 0) return;
  Command command{texture, source, dest, tint, clip != nullptr, clip ? *clip : engine::RectI{}};
  command.degrees = degrees;
  _impl->submit(command);
}

void SdlRenderer::fill(const engine::RectF& dest, const engine::Color& color,
                       const engine::RectI* clip) {
  _impl->submit(Command{0, {}, dest, color, clip != nullptr, clip ? *clip : engine::RectI{}});
}

void SdlRenderer::endFrame() {
  if (_impl->layer) {
    _impl->frame.clear();
    _impl->presentLayer();
  } else if (_impl->recording()) {
    std::swap(_impl->finished, _impl->frame);
    _impl->frame.clear();
    _impl->finishedClear = _impl->frameClear;
    SDL_RenderPresent(_impl->renderer);
  } else {
    if (_impl->deferring()) _impl->runPending();
    _impl->frame.clear();
    _impl->keptSurface = _impl->surface;
    _impl->keptWidth = _impl->surface->w;
    _impl->keptHeight = _impl->surface->h;
    if (_impl->window)
      SDL_RenderPresent(_impl->renderer);  // updates the window from its surface
    else
      SDL_RenderFlush(_impl->renderer);
  }
}

engine::Image SdlRenderer::capture() {
  if (_impl->deferring()) _impl->runPending();
  if (_impl->recording()) {
    // Draws the finished frame into the back buffer again; the next frame
    // clears it, so nothing of it is ever shown.
    _impl->clear(_impl->finishedClear);
    for (const Command& c : _impl->finished) _impl->run(c);
  }
  // The layer holds the frame a GPU window last showed.
  const bool fromLayer = _impl->layer && _impl->layerKept;
  if (fromLayer && SDL_SetRenderTarget(_impl->renderer, _impl->layer) != 0) return engine::Image{};
  _impl->setClip(nullptr);
  engine::Image image;
  image.width = fromLayer ? _impl->layerWidth : width();
  image.height = fromLayer ? _impl->layerHeight : height();
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const bool read = !image.rgba.empty() &&
                    SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                         image.rgba.data(), image.width * 4) == 0;
  if (fromLayer) {
    SDL_SetRenderTarget(_impl->renderer, nullptr);
    _impl->forgetClip();
  }
  if (!read) return engine::Image{};
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace platform
