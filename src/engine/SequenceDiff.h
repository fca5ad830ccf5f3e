#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Which items of an old and a new sequence are kept, in order, between them,
// for sequences that mostly stay as they were (a frame's draws): the common
// ends; then items found once in each side's middle pair up (Heckel), and
// pairs grow on to equal neighbours; of the pairs, the longest run whose old
// places rise with the new ones is kept. Not always the longest common
// subsequence, but near it, in O(n log n) whatever the number of changes.
// A middle that differs in a few items only is aligned exactly first (the
// shortest edit script, Myers' walk, which costs little then).
// `hash(item)` and `same(oldIndex, newIndex)` say what is equal. Its
// tables are kept from one comparison to the next.
class SequenceDiff {
 public:
  template <class Item, class Hash, class Same>
  void keptInOrder(const std::vector<Item>& before, const std::vector<Item>& after, Hash hash,
                   Same same, std::vector<bool>& oldKept, std::vector<bool>& newKept);

 private:
  // Past this many insertions and deletions the walk gives up.
  static constexpr long kFewEdits = 40;
  template <class Same>
  bool fewEdits(std::size_t head, std::size_t oldEnd, std::size_t newEnd, Same& same,
                std::vector<bool>& oldKept, std::vector<bool>& newKept);
  // The furthest old index on each diagonal after each round, round d's
  // 2d + 1 diagonals from rounds[d * d].
  std::vector<long> rounds;

  struct Seen {
    std::uint64_t key = 0;
    int oldCount = 0, newCount = 0;
    std::size_t oldAt = 0, newAt = 0;
  };
  std::vector<Seen> seen;
  std::vector<long> partner, back;
  std::vector<bool> taken;
  std::vector<std::size_t> piles;
};

template <class Item, class Hash, class Same>
void SequenceDiff::keptInOrder(const std::vector<Item>& before, const std::vector<Item>& after,
                               Hash hash, Same same, std::vector<bool>& oldKept,
                               std::vector<bool>& newKept) {
  const std::size_t n = before.size(), m = after.size();
  oldKept.assign(n, false);
  newKept.assign(m, false);
  std::size_t head = 0;
  while (head < n && head < m && same(head, head)) oldKept[head] = newKept[head] = true, ++head;
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) {
    oldKept[n - 1 - tail] = newKept[m - 1 - tail] = true;
    ++tail;
  }
  const std::size_t oldEnd = n - tail, newEnd = m - tail;
  if (head == oldEnd || head == newEnd) return;
  if (fewEdits(head, oldEnd, newEnd, same, oldKept, newKept)) return;

  // Items found once on each side pair up. The table: open addressing,
  // twice the middle's items and more, so that few probes find a place.
  std::size_t size = 16;
  while (size < 2 * ((oldEnd - head) + (newEnd - head))) size *= 2;
  seen.assign(size, Seen{});
  const auto slot = [&](std::uint64_t key) -> Seen& {
    for (std::size_t at = (key ^ (key >> 29)) & (size - 1);; at = (at + 1) & (size - 1))
      if (seen[at].key == key || (seen[at].oldCount == 0 && seen[at].newCount == 0)) {
        seen[at].key = key;
        return seen[at];
      }
  };
  for (std::size_t i = head; i < oldEnd; ++i) {
    Seen& s = slot(hash(before[i]));
    ++s.oldCount;
    s.oldAt = i;
  }
  for (std::size_t j = head; j < newEnd; ++j) {
    Seen& s = slot(hash(after[j]));
    ++s.newCount;
    s.newAt = j;
  }
  partner.assign(m, -1);  // new index -> old index
  for (const Seen& s : seen)
    if (s.oldCount == 1 && s.newCount == 1 && same(s.oldAt, s.newAt))
      partner[s.newAt] = static_cast<long>(s.oldAt);
  taken.assign(n, false);
  for (std::size_t j = head; j < newEnd; ++j)
    if (partner[j] >= 0) taken[static_cast<std::size_t>(partner[j])] = true;
  // Pairs grow onto equal neighbours, forwards then backwards.
  for (std::size_t j = head; j + 1 < newEnd; ++j) {
    if (partner[j] < 0 || partner[j + 1] >= 0) continue;
    const std::size_t i = static_cast<std::size_t>(partner[j]) + 1;
    if (i < oldEnd && !taken[i] && same(i, j + 1)) partner[j + 1] = static_cast<long>(i), taken[i] = true;
  }
  for (std::size_t j = newEnd - 1; j > head; --j) {
    if (partner[j] < 0 || partner[j - 1] >= 0 || partner[j] == static_cast<long>(head)) continue;
    const std::size_t i = static_cast<std::size_t>(partner[j]) - 1;
    if (i >= head && !taken[i] && same(i, j - 1)) partner[j - 1] = static_cast<long>(i), taken[i] = true;
  }
  // The longest run of pairs in order on both sides (patience sorting).
  piles.clear();         // new index ending each pile's best run
  back.assign(m, -1);    // the new index before it in that run
  for (std::size_t j = head; j < newEnd; ++j) {
    if (partner[j] < 0) continue;
    const auto pile = std::lower_bound(piles.begin(), piles.end(), partner[j],
                                       [&](std::size_t k, long old) { return partner[k] < old; });
    if (pile != piles.begin()) back[j] = static_cast<long>(*(pile - 1));
    if (pile == piles.end())
      piles.push_back(j);
    else
      *pile = j;
  }
  for (long j = piles.empty() ? -1 : static_cast<long>(piles.back()); j >= 0; j = back[j]) {
    newKept[static_cast<std::size_t>(j)] = true;
    oldKept[static_cast<std::size_t>(partner[j])] = true;
  }
}

template <class Same>
bool SequenceDiff::fewEdits(std::size_t head, std::size_t oldEnd, std::size_t newEnd, Same& same,
                            std::vector<bool>& oldKept, std::vector<bool>& newKept) {
  const long a = static_cast<long>(oldEnd - head), b = static_cast<long>(newEnd - head);
  const long limit = std::min(kFewEdits, a + b);
  rounds.assign(static_cast<std::size_t>((limit + 1) * (limit + 1)), 0);
  // x on diagonal k after round d: rounds[d * d + (k + d)].
  const auto at = [&](long d, long k) -> long& {
    return rounds[static_cast<std::size_t>(d * d + k + d)];
  };
  const auto furthest = [&](long d, long k) { return k < -d || k > d ? -1 : at(d, k); };
  long found = -1;
  for (long d = 0; d <= limit && found < 0; ++d)
    for (long k = -d; k <= d; k += 2) {
      long x;
      if (d == 0)
        x = 0;
      else if (k == -d || (k != d && furthest(d - 1, k - 1) < furthest(d - 1, k + 1)))
        x = furthest(d - 1, k + 1);  // down: a new item
      else
        x = furthest(d - 1, k - 1) + 1;  // right: an old item gone
      long y = x - k;
      while (x < a && y < b &&
             same(head + static_cast<std::size_t>(x), head + static_cast<std::size_t>(y)))
        ++x, ++y;
      at(d, k) = x;
      if (x >= a && y >= b) {
        found = d;
        break;
      }
    }
  if (found < 0) return false;
  // Back from the end, round by round: the run of equal items, then the step.
  long x = a, y = b;
  for (long d = found; d >= 0; --d) {
    const long k = x - y;
    long fromX = 0, fromY = 0;
    if (d > 0) {
      const bool down = k == -d || (k != d && furthest(d - 1, k - 1) < furthest(d - 1, k + 1));
      const long previous = down ? k + 1 : k - 1;
      fromX = furthest(d - 1, previous);
      fromY = fromX - previous;
      const long stepX = down ? fromX : fromX + 1;  // where the step lands, the run begins
      while (x > stepX) {
        --x, --y;
        oldKept[head + static_cast<std::size_t>(x)] = newKept[head + static_cast<std::size_t>(y)] = true;
      }
      x = fromX, y = fromY;
    } else {
      while (x > 0) {
        --x, --y;
        oldKept[head + static_cast<std::size_t>(x)] = newKept[head + static_cast<std::size_t>(y)] = true;
      }
    }
  }
  return true;
}

}  // namespace engine
