#include "platform/soft/Texels.h"

#include <algorithm>
#include <cstring>

namespace platform::soft {

namespace {

// How many parts of a texture have their texels looked at one by one before
// a table of the whole texture answers for every part.
constexpr std::size_t kMaxParts = 32;

// A summed-area table, (width + 1) x (height + 1), of the texels whose
// alpha is not `alpha`.
std::unique_ptr<std::int32_t[]> summarize(int width, int height, const std::uint32_t* argb,
                                          std::uint8_t alpha) {
  const std::size_t stride = static_cast<std::size_t>(width) + 1;
  std::unique_ptr<std::int32_t[]> sums(new std::int32_t[stride * (height + 1)]);
  std::fill(sums.get(), sums.get() + stride, 0);
  for (int y = 0; y < height; ++y) {
    std::int32_t* row = sums.get() + (y + 1) * stride;
    const std::int32_t* above = row - stride;
    const std::uint32_t* line = argb + static_cast<std::size_t>(y) * width;
    std::int32_t sum = 0;
    row[0] = 0;
    for (int x = 0; x < width; ++x) {
      sum += (line[x] >> 24) != alpha;
      row[x + 1] = above[x + 1] + sum;
    }
  }
  return sums;
}

// Whether a row has texels neither clear nor opaque; folded without a
// branch, so that it vectorises.
bool partlyClear(const std::uint32_t* line, int width) {
  std::uint32_t partly = 0;
  for (int x = 0; x < width; ++x) partly |= (line[x] >> 24) - 1u < 254u;
  return partly != 0;
}

}  // namespace

// The opaque texels of an image of clear and opaque texels only, as
// rectangles of one colour each: runs along the rows, a run joined to the one
// of the row above that has the same ends and colour. Empty when the image
// has translucent texels or the rectangles would not be few.
std::vector<Runs> findRuns(int width, int height, const std::uint32_t* argb) {
  constexpr std::size_t kMinPixels = 4096;
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  if (pixels < kMinPixels) return {};
  const std::size_t maxRects = pixels / 32;
  struct Open {
    SDL_Rect rect;
    std::uint32_t argb;
  };
  std::vector<Open> done, above, row;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* line = &argb[static_cast<std::size_t>(y) * width];
    // A row like the one above (most of a grid's, between its level lines)
    // lengthens every run, as the texel by texel pass below would.
    if (y > 0 && std::memcmp(line, line - width, static_cast<std::size_t>(width) * 4) == 0) {
      for (Open& open : above) ++open.rect.h;
      continue;
    }
    if (partlyClear(line, width)) return {};
    std::size_t next = 0;  // the first run above not yet passed
    for (int x = 0; x < width;) {
      if (line[x] >> 24 == 0) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < width && line[end] == line[x]) ++end;
      while (next < above.size() && above[next].rect.x < x) done.push_back(above[next++]);
      if (next < above.size() && above[next].rect.x == x && above[next].rect.w == end - x &&
          above[next].argb == line[x]) {
        row.push_back(above[next++]);
        ++row.back().rect.h;
      } else {
        row.push_back({SDL_Rect{x, y, end - x, 1}, line[x]});
      }
      x = end;
    }
    while (next < above.size()) done.push_back(above[next++]);
    above.swap(row);
    row.clear();
    if (done.size() + above.size() > maxRects) return {};
  }
  done.insert(done.end(), above.begin(), above.end());
  std::vector<Runs> runs;
  for (const Open& open : done) {
    auto it =
        std::find_if(runs.begin(), runs.end(), [&](const Runs& r) { return r.argb == open.argb; });
    if (it == runs.end()) it = runs.insert(runs.end(), Runs{open.argb, {}});
    it->rects.push_back(open.rect);
  }
  return runs;
}

std::optional<std::array<std::uint8_t, 4>> Texels::uniform(const SDL_Rect& r) const {
  if (!texels || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > width ||
      r.y + r.h > height)
    return std::nullopt;
  const std::uint32_t first = texel(r.x, r.y);
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (texel(x, y) != first) return std::nullopt;
  return std::array<std::uint8_t, 4>{
      static_cast<std::uint8_t>(first >> 16), static_cast<std::uint8_t>(first >> 8),
      static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(first >> 24)};
}

bool Texels::repeats(const SDL_Rect& r, bool across) const {
  if (!texels || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > width ||
      r.y + r.h > height)
    return false;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (texel(x, y) != (across ? texel(r.x, y) : texel(x, r.y))) return false;
  return true;
}

const std::vector<Runs>& Texels::runsOf() const {
  if (!runs) runs = texels ? findRuns(width, height, texels) : std::vector<Runs>{};
  return *runs;
}

std::int32_t Texels::count(const Counts& table, const SDL_Rect& r) const {
  if (!texels) return 1;
  const int x0 = std::clamp(r.x, 0, width), x1 = std::clamp(r.x + r.w, 0, width);
  const int y0 = std::clamp(r.y, 0, height), y1 = std::clamp(r.y + r.h, 0, height);
  if (x1 <= x0 || y1 <= y0) return 0;
  if (!table.sums) {
    const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
    for (const Counts::Part& seen : table.parts)
      if (SDL_RectEquals(&seen.rect, &part)) return seen.any ? 1 : 0;
    if (table.parts.size() < kMaxParts) {
      const bool any = anyCounts(table.alpha, part);
      table.parts.push_back({part, any});
      return any ? 1 : 0;
    }
    table.sums = summarize(width, height, texels, table.alpha);
    table.parts.clear();
  }
  const auto at = [&](int x, int y) {
    return table.sums[static_cast<std::size_t>(y) * (width + 1) + x];
  };
  return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
}

bool Texels::anyCounts(std::uint8_t alpha, const SDL_Rect& r) const {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const std::uint32_t* row = texels + static_cast<std::size_t>(y) * width + r.x;
    std::uint32_t all = ~0u, some = 0;
    for (int x = 0; x < r.w; ++x) {
      all &= row[x];
      some |= row[x];
    }
    if ((alpha == 255 ? all : some) >> 24 != alpha) return true;
  }
  return false;
}

}  // namespace platform::soft
