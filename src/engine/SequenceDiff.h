#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Which items of an old and a new sequence are kept in order between them:
// a shortest edit script (Myers' O((n + m) d) walk), for sequences that
// mostly stay as they were. `same(i, j)` says whether old item i equals new
// item j. False when more than `maxEdits` insertions and deletions would be
// needed; `oldKept` and `newKept` say nothing then.
template <class Same>
bool keptInOrder(std::size_t n, std::size_t m, Same same, int maxEdits, std::vector<bool>& oldKept,
                 std::vector<bool>& newKept) {
  oldKept.assign(n, false);
  newKept.assign(m, false);
  // The common ends first: most frames differ in a few places in the middle.
  std::size_t head = 0;
  while (head < n && head < m && same(head, head)) oldKept[head] = newKept[head] = true, ++head;
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) {
    oldKept[n - 1 - tail] = newKept[m - 1 - tail] = true;
    ++tail;
  }
  const long a = static_cast<long>(n - head - tail), b = static_cast<long>(m - head - tail);
  if (a == 0 && b == 0) return true;
  const auto match = [&](long x, long y) {
    return same(head + static_cast<std::size_t>(x), head + static_cast<std::size_t>(y));
  };
  // v[k + offset]: the furthest x reached on diagonal k = x - y; one copy a round to walk back.
  const long limit = std::min<long>(maxEdits, a + b);
  const long offset = limit + 1;
  std::vector<long> v(static_cast<std::size_t>(2 * limit + 3), 0);
  std::vector<std::vector<long>> rounds;
  long found = -1;
  for (long d = 0; d <= limit && found < 0; ++d) {
    rounds.push_back(v);
    for (long k = -d; k <= d; k += 2) {
      const bool down = k == -d || (k != d && v[k - 1 + offset] < v[k + 1 + offset]);
      long x = down ? v[k + 1 + offset] : v[k - 1 + offset] + 1;
      long y = x - k;
      while (x < a && y < b && match(x, y)) ++x, ++y;
      v[k + offset] = x;
      if (x >= a && y >= b) {
        found = d;
        break;
      }
    }
  }
  if (found < 0) return false;
  // Back from the end: each round's step, and the run of equal items before it.
  long x = a, y = b;
  for (long d = found; d >= 0; --d) {
    const std::vector<long>& before = rounds[static_cast<std::size_t>(d)];
    const long k = x - y;
    long startX = 0, startY = 0;
    if (d > 0) {
      const bool down = k == -d || (k != d && before[k - 1 + offset] < before[k + 1 + offset]);
      const long previous = down ? k + 1 : k - 1;
      startX = before[previous + offset];
      startY = startX - previous;
      // The step itself: an insertion (down) or a deletion ends at (midX, midY).
      const long midX = down ? startX : startX + 1;
      const long midY = midX - k;
      while (x > midX && y > midY) {
        --x, --y;
        oldKept[head + static_cast<std::size_t>(x)] = newKept[head + static_cast<std::size_t>(y)] = true;
      }
      x = startX, y = startY;
    } else {
      while (x > 0 && y > 0) {
        --x, --y;
        oldKept[head + static_cast<std::size_t>(x)] = newKept[head + static_cast<std::size_t>(y)] = true;
      }
    }
  }
  return true;
}

}  // namespace engine
