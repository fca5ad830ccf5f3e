#include "platform/soft/ArgbImage.h"

#include <SDL_endian.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::soft {

namespace {

// The image's RGBA bytes as ARGB words, `pitch` bytes a row: SDL's own
// conversion takes a generic path for this pair, several times slower.
void toArgbRows(const engine::Image& image, void* out, int pitch, int from, int to) {
  const int width = image.width;  // not read again through the writes
  for (int y = from; y < to; ++y) {
    const std::uint8_t* in = image.pixel(0, y);
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) +
                                                 static_cast<std::ptrdiff_t>(y) * pitch);
    int x = 0;
#if defined(__SSE2__)
    if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
      // Four texels at once: R and B trade places, G and A stay.
      const __m128i ga = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
      const __m128i rb = _mm_set1_epi32(0x00ff00ff);
      for (; x + 4 <= width; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x * 4));
        const __m128i swapped = _mm_and_si128(v, rb);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(row + x),
            _mm_or_si128(_mm_and_si128(v, ga),
                         _mm_or_si128(_mm_slli_epi32(swapped, 16), _mm_srli_epi32(swapped, 16))));
      }
    }
#endif
    for (; x < width; ++x) {
      const std::uint8_t* p = in + x * 4;
      row[x] =
          std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
  }
}

}  // namespace

// A grid at full HD is megabytes.
void toArgb(const engine::Image& image, void* out, int pitch) {
  constexpr std::size_t kPixelsPerBand = std::size_t{1} << 18;
  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  const int bands = static_cast<int>(std::min<std::size_t>(
      {pixels / kPixelsPerBand + 1, 4, static_cast<std::size_t>(image.height)}));
  std::vector<std::thread> helpers;
  int done = 0;  // rows [0, done) are this thread's
  for (int band = 1; band < bands; ++band) {
    const int from = image.height * band / bands, to = image.height * (band + 1) / bands;
    try {
      helpers.emplace_back(toArgbRows, std::cref(image), out, pitch, from, to);
    } catch (const std::system_error&) {
      toArgbRows(image, out, pitch, from, to);  // no thread to be had
    }
    if (band == 1) done = from;
  }
  toArgbRows(image, out, pitch, 0, bands > 1 ? done : image.height);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace platform::soft
