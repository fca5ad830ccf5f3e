// The hand blender's per-pixel arithmetic on every input it can get: the
// tinted blend's exact division by 255, and the untinted blend against SDL's
// own blit. Runs of every length up to nine, so each part of a vector loop
// and its tail is used.

#include "platform/soft/SoftBlender.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

using platform::SoftBlender;

void blendInRuns(void (*blendRun)(const std::uint32_t*, std::uint32_t*, int),
                 const std::vector<std::uint32_t>& texels, std::vector<std::uint32_t>& pixels) {
  const int total = static_cast<int>(texels.size());
  for (int at = 0, length = 1; at < total; at += length, length = length % 9 + 1)
    blendRun(&texels[at], &pixels[at], std::min(length, total - at));
}

std::uint32_t channel(std::uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xff;
}

// s + (255 - a) * d / 255 with the division exact, for every alpha of a
// texel and every value under it.
TEST(SoftBlender, TintedBlendDividesBy255ExactlyOnEveryInput) {
  std::vector<std::uint32_t> texels, pixels;
  for (std::uint32_t a = 0; a < 256; ++a)
    for (std::uint32_t d = 0; d < 256; ++d) {
      // Premultiplied texels: no channel above alpha.
      texels.push_back(a << 24 | (a / 2) << 16 | a << 8 | (d * a / 255));
      pixels.push_back(d << 16 | (255 - d) << 8 | (d ^ 0x5a));
    }
  std::vector<std::uint32_t> blended = pixels;
  blendInRuns(SoftBlender::blendRunTinted, texels, blended);
  int wrong = 0;
  for (std::size_t i = 0; i < texels.size(); ++i) {
    const std::uint32_t keep = 255 - (texels[i] >> 24);
    std::uint32_t expected = 0;
    for (int shift = 0; shift < 24; shift += 8)
      expected |= (channel(texels[i], shift) + keep * channel(pixels[i], shift) / 255) << shift;
    if (blended[i] != expected && ++wrong <= 5)
      ADD_FAILURE() << std::hex << "texel " << texels[i] << " over " << pixels[i] << ": "
                    << blended[i] << ", expected " << expected;
  }
  EXPECT_EQ(wrong, 0);
}

// Every alpha of a texel, with every pair of a channel's values over and
// under (red; green and blue other pairs), blended by SDL and by hand.
TEST(SoftBlender, PlainBlendIsSdlsOnEveryInput) {
  if (!SoftBlender::plainIsSdls()) {
#if defined(__x86_64__) || defined(_M_X64)
    FAIL() << "SDL blends untinted copies otherwise here";
#else
    GTEST_SKIP() << "this SDL blends untinted copies otherwise";
#endif
  }
  constexpr int kSide = 256;
  std::vector<std::uint32_t> texels(kSide * kSide), under(texels.size());
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(target, nullptr) << SDL_GetError();
  int wrong = 0;
  for (std::uint32_t a = 0; a < 256; ++a) {
    for (std::uint32_t s = 0; s < kSide; ++s)
      for (std::uint32_t d = 0; d < kSide; ++d) {
        const std::size_t i = s * kSide + d;
        texels[i] = a << 24 | s << 16 | ((s + 85) & 0xff) << 8 | (255 - s);
        under[i] = ((d * 7) & 0xff) << 24 | d << 16 | ((d + 170) & 0xff) << 8 | (d ^ 0xa5);
      }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), kSide, kSide, 32,
                                                           kSide * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(from, nullptr) << SDL_GetError();
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < kSide; ++y)
      std::memcpy(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch,
                  &under[static_cast<std::size_t>(y) * kSide], kSide * 4);
    ASSERT_EQ(SDL_BlitSurface(from, nullptr, target, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(from);
    std::vector<std::uint32_t> blended = under;
    blendInRuns(SoftBlender::blendRunPlain, texels, blended);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const std::uint32_t bySdl =
            reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                   y * target->pitch)[x] &
            0xffffff;
        const std::uint32_t byHand = blended[static_cast<std::size_t>(y) * kSide + x] & 0xffffff;
        if (bySdl != byHand && ++wrong <= 5)
          ADD_FAILURE() << std::hex << "texel " << texels[y * kSide + x] << " over "
                        << under[y * kSide + x] << ": " << byHand << ", SDL " << bySdl;
      }
  }
  SDL_FreeSurface(target);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
