#include "platform/soft/SoftDrawer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>

#include "platform/soft/DrawCommand.h"
#include "platform/soft/Stretch.h"

namespace platform::soft {
namespace {

// A repeated part's strip (see drawRepeated): its length, and how many parts
// of a texture are looked at.
constexpr int kStripLength = 512;
constexpr std::size_t kMaxStrips = 32;
// Textures up to this size are blended by hand when drawn 1:1 (see SoftBlender).
constexpr std::size_t kMaxBlendedPixels = std::size_t{1} << 20;
// Stretched copies kept per texture (see drawScaled).
constexpr std::size_t kMaxScaled = 8;

// Four pixels a store where the compiler would write one.
void fillRow(std::uint32_t* out, int count, std::uint32_t pixel) {
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  for (; count >= 4; count -= 4, out += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
#endif
  std::fill_n(out, count, pixel);
}

}  // namespace

SoftDrawer::~SoftDrawer() {
  if (_scratch) SDL_DestroyTexture(_scratch);
}

void SoftDrawer::draw(const SoftTexture& t, const Tile& tile, const SDL_Rect& source,
                      const SDL_FRect& dest, const engine::Color& color, const SDL_Rect* clip) {
  const SDL_Rect local{source.x - tile.area.x, source.y - tile.area.y, source.w, source.h};
  if (t.count(t.shown, source) == 0) return;  // nothing but clear texels
  if (drawRuns(t, source, dest, color, clip)) return;
  const bool opaque = color.a >= 1 && t.count(t.translucent, source) == 0;
  if (fillUniform(t, source, dest, color)) return;
  if (blendTinted(t, source, dest, color, clip)) return;
  if (drawRepeated(t, source, dest, color, clip)) return;
  if (drawScaled(t, source, dest, color, clip)) return;
  if (clip) {
    // The software renderer places copies on whole pixels, truncated.
    const SDL_Rect placed{static_cast<int>(dest.x), static_cast<int>(dest.y),
                          static_cast<int>(dest.w), static_cast<int>(dest.h)};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&placed, clip, &visible)) return;
    if ((placed.w != local.w || placed.h != local.h) && !SDL_RectEquals(&visible, &placed)) {
      drawCut(tile.texture, local, placed, color);
      return;
    }
  }
  if (opaque) SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_NONE);
  tint(tile.texture, color);
  SDL_RenderCopyF(_renderer, tile.texture, &local, &dest);
  if (opaque) SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_BLEND);
}

void SoftDrawer::fillPixels(const SDL_Rect& r, std::uint32_t pixel) {
  SDL_RenderFlush(_renderer);
  fillFlushed(r, pixel);
}

void SoftDrawer::fillFlushed(const SDL_Rect& r, std::uint32_t pixel) {
  auto* row = static_cast<std::uint8_t*>(_surface->pixels) +
              static_cast<std::ptrdiff_t>(r.y) * _surface->pitch;
  for (int y = 0; y < r.h; ++y, row += _surface->pitch)
    fillRow(reinterpret_cast<std::uint32_t*>(row) + r.x, r.w, pixel);
}

// A whole texture of clear and opaque texels drawn 1:1 and untinted, as
// fills of its runs: the same pixels as the copy, without blending.
bool SoftDrawer::drawRuns(const SoftTexture& t, const SDL_Rect& source, const SDL_FRect& dest,
                          const engine::Color& color, const SDL_Rect* clip) {
  // Placed as SDL places a copy, each side truncated: 1:1 when the
  // truncated size is the texture's.
  const int x = static_cast<int>(dest.x), y = static_cast<int>(dest.y);
  if (source.x != 0 || source.y != 0 || source.w != t.width || source.h != t.height ||
      static_cast<int>(dest.w) != t.width || static_cast<int>(dest.h) != t.height ||
      color.r < 1 || color.g < 1 || color.b < 1 || color.a < 1)
    return false;
  if (t.runsOf().empty()) return false;
  if (defers()) {
    // By hand: SDL fills a line one pixel wide a row at a time, each
    // row a call.
    SDL_Rect bounds{0, 0, _surface->w, _surface->h};
    if (clip && !SDL_IntersectRect(clip, &bounds, &bounds)) return true;
    SDL_RenderFlush(_renderer);
    for (const Runs& runs : *t.runs)
      for (const SDL_Rect& r : runs.rects) {
        const SDL_Rect placed{r.x + x, r.y + y, r.w, r.h};
        SDL_Rect visible;
        if (SDL_IntersectRect(&placed, &bounds, &visible)) fillFlushed(visible, runs.argb & 0xffffff);
      }
    return true;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  for (const Runs& runs : *t.runs) {
    _placedRuns.resize(runs.rects.size());
    for (std::size_t i = 0; i < runs.rects.size(); ++i) {
      const SDL_Rect& r = runs.rects[i];
      _placedRuns[i] = SDL_Rect{r.x + x, r.y + y, r.w, r.h};
    }
    SDL_SetRenderDrawColor(_renderer, (runs.argb >> 16) & 0xff, (runs.argb >> 8) & 0xff,
                           runs.argb & 0xff, 255);
    SDL_RenderFillRects(_renderer, _placedRuns.data(), static_cast<int>(_placedRuns.size()));
  }
  return true;
}

// A stretched part of one colour (the middle of a frame or of the paper, a
// popup's dim backdrop) is a fill, far cheaper than resampling it, and
// clipped exactly.
bool SoftDrawer::fillUniform(const SoftTexture& t, const SDL_Rect& source, const SDL_FRect& dest,
                             const engine::Color& color) {
  if (!(dest.w * dest.h > 16.0f * source.w * source.h)) return false;
  const auto texel = t.uniform(source);
  if (!texel) return false;
  const std::uint8_t alpha = modulate((*texel)[3], color.a);
  SDL_SetRenderDrawBlendMode(_renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, modulate((*texel)[0], color.r), modulate((*texel)[1], color.g),
                         modulate((*texel)[2], color.b), alpha);
  SDL_RenderFillRectF(_renderer, &dest);
  return true;
}

// A 1:1 copy into the surface, blended by hand over the texels that show
// only: SDL's generic modulated blit is several times slower than its plain
// one, and both walk every clear texel. Untinted copies only where SDL's
// plain blend is known to give the same pixels.
bool SoftDrawer::blendTinted(const SoftTexture& t, const SDL_Rect& source, const SDL_FRect& dest,
                             const engine::Color& color, const SDL_Rect* clip) {
  const std::array<Uint8, 4> mod{channel(color.r), channel(color.g), channel(color.b),
                                 channel(color.a)};
  const bool plain = mod[0] == 255 && mod[1] == 255 && mod[2] == 255 && mod[3] == 255;
  if (!defers() || (plain && !SoftBlender::plainIsSdls())) return false;
  const int x = static_cast<int>(dest.x), y = static_cast<int>(dest.y);
  if (static_cast<float>(x) != dest.x || static_cast<float>(y) != dest.y ||
      dest.w != static_cast<float>(source.w) || dest.h != static_cast<float>(source.h))
    return false;
  if (!t.blender) {
    if (!t.texels || static_cast<std::size_t>(t.width) * t.height > kMaxBlendedPixels) return false;
    t.blender = std::make_unique<SoftBlender>(t.width, t.height, t.texels);
  }
  SDL_Rect bounds{0, 0, _surface->w, _surface->h};
  if (clip && !SDL_IntersectRect(clip, &bounds, &bounds)) return true;
  // Whatever SDL has queued lands first.
  SDL_RenderFlush(_renderer);
  return plain ? t.blender->blendPlain(source, x, y, _surface, bounds)
               : t.blender->blendTinted(source, x, y, mod, _surface, bounds);
}

// A part stretched one way only whose texels do not change that way (the
// edges of a frame) is the same texels repeated: 1:1 copies of a strip of
// them side by side, where SDL would stretch into a surface it makes for
// each draw.
bool SoftDrawer::drawRepeated(const SoftTexture& t, const SDL_Rect& source, const SDL_FRect& dest,
                              const engine::Color& color, const SDL_Rect* clip) {
  if (!_ownBlits) return false;
  const bool wide = dest.h == static_cast<float>(source.h) && dest.w != static_cast<float>(source.w);
  const bool tall = dest.w == static_cast<float>(source.w) && dest.h != static_cast<float>(source.h);
  const int x = static_cast<int>(dest.x), y = static_cast<int>(dest.y);
  const int w = static_cast<int>(dest.w), h = static_cast<int>(dest.h);
  if (!(wide || tall) || static_cast<float>(x) != dest.x || static_cast<float>(y) != dest.y ||
      static_cast<float>(w) != dest.w || static_cast<float>(h) != dest.h)
    return false;
  const SoftTexture* strip = stripOf(t, source, wide);
  if (!strip) return false;
  const int length = wide ? w : h;
  for (int at = 0; at < length; at += kStripLength) {
    const int part = std::min(kStripLength, length - at);
    const SDL_Rect piece{0, 0, wide ? part : source.w, wide ? source.h : part};
    const SDL_FRect placed{static_cast<float>(wide ? x + at : x),
                           static_cast<float>(wide ? y : y + at), static_cast<float>(piece.w),
                           static_cast<float>(piece.h)};
    draw(*strip, strip->tiles.front(), piece, placed, color, clip);
  }
  return true;
}

const SoftTexture* SoftDrawer::stripOf(const SoftTexture& t, const SDL_Rect& source, bool wide) {
  for (const SoftTexture::Strip& strip : t.strips)
    if (strip.wide == wide && SDL_RectEquals(&strip.source, &source)) return strip.look.get();
  if (t.strips.size() >= kMaxStrips) return nullptr;
  SoftTexture::Strip& strip = t.strips.emplace_back(SoftTexture::Strip{source, wide, nullptr});
  std::vector<std::uint32_t> argb = repeatedStrip(t, source, wide, kStripLength);
  if (argb.empty()) return nullptr;
  strip.look = SoftTexture::made(_renderer, std::move(argb), wide ? kStripLength : source.w,
                                 wide ? source.h : kStripLength);
  return strip.look.get();
}

// A stretched copy that lies wholly inside the frame: SDL resamples the
// part into a surface of the drawn size (linear, as the textures are made)
// and copies that 1:1. Its resampled texels are kept, so each later draw is
// only the copy, which a clip cuts exactly (as drawCut would).
bool SoftDrawer::drawScaled(const SoftTexture& t, const SDL_Rect& source, const SDL_FRect& dest,
                            const engine::Color& color, const SDL_Rect* clip) {
  if (!defers() || t.tiles.size() != 1 || !t.texels) return false;
  const SDL_Rect placed{static_cast<int>(dest.x), static_cast<int>(dest.y),
                        static_cast<int>(dest.w), static_cast<int>(dest.h)};
  if (placed.w <= 0 || placed.h <= 0 || (placed.w == source.w && placed.h == source.h) ||
      static_cast<std::size_t>(placed.w) * placed.h > kMaxBlendedPixels)
    return false;
  const SDL_Rect frameRect{0, 0, _surface->w, _surface->h};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&placed, &frameRect, &inside) || !SDL_RectEquals(&inside, &placed))
    return false;
  if (clip && !SDL_HasIntersection(&placed, clip)) return true;
  const SoftTexture* look = scaledLook(t, source, placed.w, placed.h);
  if (!look) return false;
  const SDL_FRect at{static_cast<float>(placed.x), static_cast<float>(placed.y),
                     static_cast<float>(placed.w), static_cast<float>(placed.h)};
  draw(*look, look->tiles.front(), SDL_Rect{0, 0, placed.w, placed.h}, at, color, clip);
  return true;
}

const SoftTexture* SoftDrawer::scaledLook(const SoftTexture& t, const SDL_Rect& source, int width,
                                          int height) {
  for (const SoftTexture::Scaled& s : t.scaled)
    if (s.width == width && s.height == height && SDL_RectEquals(&s.source, &source))
      return s.look.get();
  std::vector<std::uint32_t> argb = resampled(t, source, width, height);
  if (argb.empty()) return nullptr;
  std::unique_ptr<SoftTexture> look = SoftTexture::made(_renderer, std::move(argb), width, height);
  if (!look) return nullptr;
  SoftTexture::Scaled made{source, width, height, std::move(look)};
  // A part drawn at many sizes (one that grows in) keeps its latest few.
  if (t.scaled.size() < kMaxScaled) return t.scaled.emplace_back(std::move(made)).look.get();
  SoftTexture::Scaled& slot = t.scaled[t.nextScaled];
  t.nextScaled = (t.nextScaled + 1) % kMaxScaled;
  if (slot.look) slot.look->destroyTiles();
  slot = std::move(made);
  return slot.look.get();
}

// The software renderer clips a scaled copy by stretching the visible part
// of the source, rounded to whole texels, into the visible part of the
// destination: the texels shift, and a sliver of a magnified texel rounds to
// nothing and vanishes. Scaling into a scratch texture first and copying
// that 1:1 clips exactly what an unclipped draw would have shown.
void SoftDrawer::drawCut(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& placed,
                         const engine::Color& color) {
  if (!_scratch || _scratchWidth < placed.w || _scratchHeight < placed.h) {
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratchWidth = std::max(_scratchWidth, placed.w);
    _scratchHeight = std::max(_scratchHeight, placed.h);
    _scratch = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 _scratchWidth, _scratchHeight);
    if (!_scratch) {
      _scratchWidth = _scratchHeight = 0;
      return;
    }
  }
  const SDL_Rect scaled{0, 0, placed.w, placed.h};
  // Switching targets runs what is queued, so the previous cut draw has
  // read the scratch before it is drawn over. SDL keeps the screen's clip
  // across the switch.
  if (SDL_SetRenderTarget(_renderer, _scratch) != 0) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  tint(texture, engine::Color{1, 1, 1, 1});
  SDL_RenderCopy(_renderer, texture, &source, &scaled);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(_renderer, nullptr);
  SDL_SetTextureBlendMode(_scratch, SDL_BLENDMODE_BLEND);
  tint(_scratch, color);
  SDL_RenderCopy(_renderer, _scratch, &scaled, &placed);
}

}  // namespace platform::soft
