/*
 * Blends a texture's ARGB texels 1:1 onto a 32-bit surface, skipping long stretches of clear ones.
 * blendTinted() and blendPlain() check the source, clip the placed box and hand over to place(),
 * which on first use has layOut() find each row's runs from the texture's own alpha. Those runs
 * serve every tint, since a tint can't make a clear texel show. The tinted way reads texels
 * multiplied beforehand by tinted() and cached per tint; the plain way reads the texture itself
 * and copies SDL's rounding, which plainIsSdls() checks against a real blit.
 */
#include "platform/soft/SoftBlender.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define SOFT_BLENDER_SSE2 1
#endif

namespace platform {
namespace {

constexpr std::size_t kMaxTints = 8;
// A row's texels that show are walked in few runs: a clear gap shorter
// than this costs less blended across than a run of its own.
constexpr int kShortGap = 8;

// The packed tint is the cache key: {255, 0, 0, 128} gives 0x80ff0000, and no two tints share one.
std::uint32_t pack(const std::array<Uint8, 4>& tint) {
  return std::uint32_t{tint[3]} << 24 | std::uint32_t{tint[0]} << 16 | std::uint32_t{tint[1]} << 8 |
         tint[2];
}

// One texel of each blend, for the targets without SSE2.
[[maybe_unused]] std::uint32_t tintedPixel(std::uint32_t texel, std::uint32_t pixel) {
  // The texel's colour already carries its alpha, so only the pixel under is weighed, and the sum
  // stays within 255: a channel is at most the alpha, the rest at most 255 less it.
  const std::uint32_t keep = 255 - (texel >> 24);
  const std::uint32_t r = ((texel >> 16) & 0xff) + keep * ((pixel >> 16) & 0xff) / 255;
  const std::uint32_t g = ((texel >> 8) & 0xff) + keep * ((pixel >> 8) & 0xff) / 255;
  const std::uint32_t b = (texel & 0xff) + keep * (pixel & 0xff) / 255;
  return r << 16 | g << 8 | b;
}

[[maybe_unused]] std::uint32_t plainPixel(std::uint32_t texel, std::uint32_t pixel) {
  const std::uint32_t a = texel >> 24, keep = 255 - a;
  if (a == 0) return pixel;
  if (a == 255) return texel;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t weight = shift == 24 ? 255 : a;
    // Shifting by 8 where 255 would be exact rounds low: at alpha 128, 200 over 100 gives 100 + 49
    // = 149.
    const std::uint32_t over = ((texel >> shift) & 0xff) * weight >> 8;
    const std::uint32_t under = ((pixel >> shift) & 0xff) * keep >> 8;
    out |= (over + under) << shift;
  }
  return out;
}

#ifdef SOFT_BLENDER_SSE2
// Each 16-bit lane of a pixel gets that pixel's alpha (lane 3).
__m128i spreadAlpha(__m128i wide) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels widened to 16 bits a channel: s + (255 - a) * d / 255, the
// division exact as (x + 1 + (x >> 8)) >> 8 for x <= 255 * 255.
__m128i tintedWide(__m128i s, __m128i d) {
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), spreadAlpha(s));
  // The low 16 bits hold the whole product, 65025 at most. For 127 * 200 = 25400 the next step
  // gives (25400 + 1 + 99) >> 8 = 99, as 25400 / 255 does.
  const __m128i x = _mm_mullo_epi16(keep, d);
  const __m128i q =
      _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
  return _mm_add_epi16(s, q);
}

// Four pixels: the result of each is at most 255 a channel; the alpha
// byte is not written, as SDL's modulated blend writes none.
__m128i tinted4(__m128i texels, __m128i pixels) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = tintedWide(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(pixels, zero));
  const __m128i hi = tintedWide(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(pixels, zero));
  return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00ffffff));
}

// SDL's MMX blend on two widened pixels: the colour lanes weighed by a,
// the alpha lane by 255, the pixel under by 255 - a.
__m128i plainWide(__m128i s, __m128i d) {
  const __m128i alpha = spreadAlpha(s);
  // Alpha is at most 255, so the or makes lane 3 exactly 255, and the xor below equals 255 -
  // alpha.
  const __m128i weight = _mm_or_si128(alpha, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  const __m128i keep = _mm_xor_si128(alpha, _mm_set1_epi16(255));
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, weight), 8),
                       _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
}

__m128i select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// SDL copies opaque texels whole and leaves what is under clear ones.
__m128i plain4(__m128i texels, __m128i pixels) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = plainWide(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(pixels, zero));
  const __m128i hi = plainWide(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(pixels, zero));
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i alphas = _mm_and_si128(texels, alphaMask);
  // plainWide() alone would turn 200 into 199 under a clear texel or for an opaque one (200 * 255
  // >> 8), so both cases are put back by mask.
  const __m128i blended =
      select(_mm_cmpeq_epi32(alphas, alphaMask), texels, _mm_packus_epi16(lo, hi));
  return select(_mm_cmpeq_epi32(alphas, zero), pixels, blended);
}

// A run four pixels at a time, its last one to three as two and one.
template <class Blend4>
void blendRun(const std::uint32_t* in, std::uint32_t* out, int count, Blend4 blend4) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blend4(s, d));
  }
  // The 8-byte and 4-byte loads zero the unused lanes and the stores write just as much, so
  // nothing past the run is read or written.
  if (i + 2 <= count) {
    const __m128i s = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i));
    const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), blend4(s, d));
    i += 2;
  }
  if (i < count) {
    const __m128i s = _mm_cvtsi32_si128(static_cast<int>(in[i]));
    const __m128i d = _mm_cvtsi32_si128(static_cast<int>(out[i]));
    out[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(blend4(s, d)));
  }
}
#endif

// Each blend over a run of any length, and over four texels at once.
#ifdef SOFT_BLENDER_SSE2
template <__m128i (*Blend4)(__m128i, __m128i)>
struct Blend {
  static void run(const std::uint32_t* in, std::uint32_t* out, int count) {
    blendRun(in, out, count, Blend4);
  }
  static void four(const std::uint32_t* in, std::uint32_t* out) {
    const __m128i blended = Blend4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(out)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), blended);
  }
};
using TintedBlend = Blend<tinted4>;
using PlainBlend = Blend<plain4>;
#else
template <std::uint32_t (*Pixel)(std::uint32_t, std::uint32_t)>
struct Blend {
  static void run(const std::uint32_t* in, std::uint32_t* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = Pixel(in[i], out[i]);
  }
  static void four(const std::uint32_t* in, std::uint32_t* out) { run(in, out, 4); }
};
using TintedBlend = Blend<tintedPixel>;
using PlainBlend = Blend<plainPixel>;
#endif

}  // namespace

// Keeps the pointer, not the texels: they must outlive the blender and stay unchanged, since the
// runs and tints worked out from them are not renewed.
SoftBlender::SoftBlender(int width, int height, const std::uint32_t* argb)
    : _width(width), _height(height), _argb(argb) {}

// The texels must be multiplied by their own alpha already, as tinted() makes them; raw ones would
// come out too bright.
void SoftBlender::blendRunTinted(const std::uint32_t* texels, std::uint32_t* pixels, int count) {
  TintedBlend::run(texels, pixels, count);
}

void SoftBlender::blendRunPlain(const std::uint32_t* texels, std::uint32_t* pixels, int count) {
  PlainBlend::run(texels, pixels, count);
}

// Finds each row's runs, joining those with short gaps, then cuts them into blocks of up to four
// texels. A wholly clear row gets an empty range.
void SoftBlender::layOut() {
  _laidOut = true;
  _spans.rowStart.reserve(static_cast<std::size_t>(_height) + 1);
  for (int y = 0; y < _height; ++y) {
    const std::size_t rowStart = _spans.spans.size();
    _spans.rowStart.push_back(rowStart);
    const std::uint32_t* row = &_argb[static_cast<std::size_t>(y) * _width];
    for (int x = 0; x < _width;) {
      if (row[x] >> 24 == 0) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < _width && row[end] >> 24 != 0) ++end;
      // Runs [0, 5) and [12, 20) are 7 apart and join as [0, 20), while a start at 13 makes a run
      // of its own. The first test keeps a row from joining the one above.
      if (_spans.spans.size() > rowStart && x - _spans.spans.back().x1 < kShortGap)
        _spans.spans.back().x1 = end;
      else
        _spans.spans.push_back({x, end});
      x = end;
    }
    // Only once the row is complete, as widening needs the next run's start.
    widenRuns(_spans.spans, rowStart);
  }
  _spans.rowStart.push_back(_spans.spans.size());
  // The runs in fours, and what is left of one.
  _blocksFit = _width <= 65535 && _height <= 65535;
  _blockRow.reserve(static_cast<std::size_t>(_height) + 1);
  // Block coordinates are 16 bits wide; a larger texture gets no blocks and place() goes by its
  // runs.
  for (int y = 0; _blocksFit && y < _height; ++y) {
    _blockRow.push_back(_blocks.size());
    for (std::size_t s = _spans.rowStart[y]; s < _spans.rowStart[y + 1]; ++s) {
      const Span& run = _spans.spans[s];
      // Widened runs split evenly; a shorter block comes only from a run that had no room, such as
      // an opaque row in a texture 6 wide: 4 and 2.
      for (int x = run.x0; x < run.x1; x += 4)
        _blocks.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                           static_cast<std::uint16_t>(std::min(4, run.x1 - x))});
    }
  }
  _blockRow.push_back(_blocks.size());
  if (!_blocksFit) _blocks.clear();
}

// Runs lengthened to whole fours over the clear texels after or before
// them, which both blends leave as they are: fewer runs end in a tail of
// one to three. Runs lie far enough apart for both to widen.
void SoftBlender::widenRuns(std::vector<Span>& spans, std::size_t rowStart) const {
  static_assert(kShortGap > 6);
  for (std::size_t at = rowStart; at < spans.size(); ++at) {
    Span& run = spans[at];
    // Rounded up to a multiple of four: [5, 11) becomes 8 long, [5, 13). In a texture 12 wide that
    // doesn't fit, so it grows left to [3, 11); with no room either way it stays as it is.
    const int whole = (run.x1 - run.x0 + 3) & ~3;
    if (run.x0 + whole <= (at + 1 == spans.size() ? _width : spans[at + 1].x0))
      run.x1 = run.x0 + whole;
    else if (run.x1 - whole >= 0)
      run.x0 = run.x1 - whole;
  }
}

// The reference points into _tints and holds only until the next call, which may grow the vector
// or overwrite the slot.
const SoftBlender::Tinted& SoftBlender::tinted(const std::array<Uint8, 4>& tint) {
  const std::uint32_t key = pack(tint);
  for (const Tinted& t : _tints)
    if (t.tint == key) return t;
  const std::size_t texels = static_cast<std::size_t>(_width) * _height;
  Tinted made{key, std::vector<std::uint32_t>(texels)};
  for (std::size_t i = 0; i < texels; ++i) {
    const std::uint32_t texel = _argb[i];
    std::uint32_t a = texel >> 24, r = (texel >> 16) & 0xff, g = (texel >> 8) & 0xff,
                  b = texel & 0xff;
    // Each division truncates, so the order decides the last bit: tint first, then the tinted
    // alpha. Opaque red 200 under a tint of 128 in red and alpha gives 200 * 128 / 255 = 100, then
    // 100 * 128 / 255 = 50.
    r = r * tint[0] / 255;
    g = g * tint[1] / 255;
    b = b * tint[2] / 255;
    a = a * tint[3] / 255;
    if (a < 255) {
      r = r * a / 255;
      g = g * a / 255;
      b = b * a / 255;
    }
    // A clear texel becomes 0 whatever its colour, so blending across one leaves the colour below
    // unchanged.
    made.texels[i] = a << 24 | r << 16 | g << 8 | b;
  }
  if (_tints.size() < kMaxTints) {
    _tints.push_back(std::move(made));
    return _tints.back();
  }
  // Once full, slots are replaced in turn, so the tint built longest ago goes, however lately it
  // was used.
  Tinted& slot = _tints[_nextTint];
  _nextTint = (_nextTint + 1) % kMaxTints;
  slot = std::move(made);
  return slot;
}

// place() relies on this check for its row and column indices; an empty source is refused too.
bool SoftBlender::inside(const SDL_Rect& source) const {
  return source.x >= 0 && source.y >= 0 && source.w > 0 && source.h > 0 &&
         source.x + source.w <= _width && source.y + source.h <= _height;
}

template <class Blend>
void SoftBlender::place(const std::uint32_t* texels, const SDL_Rect& source, int x, int y,
                        const SDL_Rect& visible, SDL_Surface* target) {
  if (!_laidOut) layOut();
  // With source.y = 10 placed at y = 100 and 5 rows visible from 104, texture rows 14 to 18 are
  // walked.
  const int firstRow = visible.y - y + source.y, endRow = firstRow + visible.h;
  auto* pixels = static_cast<std::uint8_t*>(target->pixels);
  // Blocks are not clipped sideways, so this way needs the full texture width in view; rows may
  // still be cut above and below, as _blockRow finds where each one starts.
  if (_blocksFit && source.x == 0 && source.w == _width && visible.x == x &&
      visible.w == source.w) {
    // Whole rows: one loop over their fours, no row or run of its own.
    const int dy = y - source.y;
    const auto at = [&](const Block& block) {
      return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(block.y + dy) *
                                                           target->pitch) +
             (block.x + x);
    };
    const std::size_t end = _blockRow[endRow];
    for (std::size_t b = _blockRow[firstRow]; b < end; ++b) {
      const Block block = _blocks[b];
      const std::uint32_t* in = texels + static_cast<std::size_t>(block.y) * _width + block.x;
      if (block.count == 4)
        Blend::four(in, at(block));
      else
        Blend::run(in, at(block), block.count);
    }
    return;
  }
  // Texel column of screen column `visible.x`, and the texels' window.
  const int shiftX = source.x - x;
  // With source.x = 8 placed at x = 50 and [52, 62) visible, shiftX is -42 and the window is [10,
  // 20); a run [4, 14) is cut to [10, 14) and lands at visible.x.
  const int from = visible.x + shiftX, to = visible.x + visible.w + shiftX;
  for (int ty = firstRow; ty < endRow; ++ty) {
    const std::uint32_t* in = texels + static_cast<std::size_t>(ty) * _width;
    auto* out = reinterpret_cast<std::uint32_t*>(
                    pixels + static_cast<std::ptrdiff_t>(ty - source.y + y) * target->pitch) +
                visible.x;
    for (std::size_t s = _spans.rowStart[ty]; s < _spans.rowStart[ty + 1]; ++s) {
      const Span& span = _spans.spans[s];
      const int x0 = std::max(span.x0, from), x1 = std::min(span.x1, to);
      if (x0 < x1) Blend::run(in + x0, out + (x0 - from), x1 - x0);
    }
  }
}

// The target must have 32 bits a pixel, and clip must lie inside it, since the target's size is
// not checked here.
bool SoftBlender::blendTinted(const SDL_Rect& source, int x, int y,
                              const std::array<Uint8, 4>& tint, SDL_Surface* target,
                              const SDL_Rect& clip) {
  if (!inside(source)) return false;
  const SDL_Rect placed{x, y, source.w, source.h};
  SDL_Rect visible;
  // Nothing in view counts as drawn, and leaving here saves building a tint for it.
  if (!SDL_IntersectRect(&placed, &clip, &visible)) return true;
  const Tinted& look = tinted(tint);
  place<TintedBlend>(look.texels.data(), source, x, y, visible, target);
  return true;
}

bool SoftBlender::blendPlain(const SDL_Rect& source, int x, int y, SDL_Surface* target,
                             const SDL_Rect& clip) {
  if (!inside(source)) return false;
  const SDL_Rect placed{x, y, source.w, source.h};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&placed, &clip, &visible)) return true;
  // The texture's own texels go in as they are, so no tint is built or replaced.
  place<PlainBlend>(_argb, source, x, y, visible, target);
  return true;
}

bool SoftBlender::plainIsSdls() {
  // Worked out once, on the first call. blendPlain() must not call this function, or the
  // initialiser would enter itself.
  static const bool same = [] {
    // Every alpha, in every column, over colours that vary both sides.
    constexpr int kWidth = 256, kHeight = 8;
    std::vector<std::uint32_t> texels(kWidth * kHeight), under(texels.size());
    std::uint32_t seed = 2463534242u;
    const auto next = [&] { return seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5; };
    for (std::size_t i = 0; i < texels.size(); ++i) {
      // The column is the alpha, 0 to 255, so each one meets eight pseudo-random pairs of colours.
      texels[i] = static_cast<std::uint32_t>(i % kWidth) << 24 | (next() & 0xffffff);
      under[i] = next();
    }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), kWidth, kHeight, 32,
                                                           kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* bySdl =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* byHand =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    // A surface that can't be made counts as a mismatch; SDL_FreeSurface() below accepts null.
    bool matches = from && bySdl && byHand;
    if (matches) {
      // Both start from the same pixels, copied row by row because a surface's pitch may exceed
      // the row's 1024 bytes.
      for (SDL_Surface* s : {bySdl, byHand})
        for (int y = 0; y < kHeight; ++y)
          std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                      &under[static_cast<std::size_t>(y) * kWidth], kWidth * 4);
      SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
      SoftBlender blender(kWidth, kHeight, texels.data());
      const SDL_Rect all{0, 0, kWidth, kHeight};
      matches = SDL_BlitSurface(from, nullptr, bySdl, nullptr) == 0 &&
                blender.blendPlain(all, 0, 0, byHand, all);
      // The alpha byte of an RGB888 pixel is never shown.
      for (int y = 0; matches && y < kHeight; ++y)
        for (int x = 0; matches && x < kWidth; ++x) {
          const auto pixel = [&](SDL_Surface* s) {
            return reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                          y * s->pitch)[x] &
                   0xffffff;
          };
          matches = pixel(bySdl) == pixel(byHand);
        }
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(byHand);
    return matches;
  }();
  return same;
}

}  // namespace platform
