// SequenceDiff keeps items that are equal, in order on both sides; with a
// few changes it keeps as many as any alignment could (the longest common
// subsequence), and with many it still keeps a valid alignment.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/SequenceDiff.h"

namespace {

// The longest common subsequence's length, by the table.
std::size_t lcs(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> t(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = a.size(); i-- > 0;)
    for (std::size_t j = b.size(); j-- > 0;)
      t[i][j] = a[i] == b[j] ? t[i + 1][j + 1] + 1 : std::max(t[i + 1][j], t[i][j + 1]);
  return t[0][0];
}

struct Kept {
  std::size_t count = 0;
  bool valid = true;
};

Kept align(engine::SequenceDiff& diff, const std::string& a, const std::string& b) {
  const std::vector<char> before(a.begin(), a.end()), after(b.begin(), b.end());
  std::vector<bool> oldKept, newKept;
  diff.keptInOrder(
      before, after, [](char c) { return static_cast<std::uint64_t>(c); },
      [&](std::size_t i, std::size_t j) { return a[i] == b[j]; }, oldKept, newKept);
  // The kept items, read in order on each side, pair up equal.
  std::string keptOld, keptNew;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (oldKept[i]) keptOld += a[i];
  for (std::size_t j = 0; j < b.size(); ++j)
    if (newKept[j]) keptNew += b[j];
  return {keptOld.size(), keptOld == keptNew};
}

TEST(SequenceDiff, KeepsTheLongestCommonRunWhenFewItemsChange) {
  engine::SequenceDiff diff;
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"", ""},           {"abc", "abc"},       {"abc", ""},           {"", "abc"},
      {"abcdef", "abXdef"}, {"abcdef", "abcdefg"}, {"abcdef", "bcdef"},   {"abcabc", "abcXabc"},
      {"aaaa", "aaa"},    {"abab", "baba"},     {"abcdefgh", "hgfedcba"}, {"xaybzc", "abc"},
  };
  for (const auto& c : cases) {
    const Kept kept = align(diff, c.before, c.after);
    EXPECT_TRUE(kept.valid) << c.before << " -> " << c.after;
    EXPECT_EQ(kept.count, lcs(c.before, c.after)) << c.before << " -> " << c.after;
  }
}

TEST(SequenceDiff, RandomEditsKeepAValidAlignmentAndFewKeepTheLongest) {
  engine::SequenceDiff diff;
  std::mt19937 random(3);
  for (int round = 0; round < 300; ++round) {
    std::string a;
    const int length = static_cast<int>(random() % 400);
    for (int i = 0; i < length; ++i) a += static_cast<char>('a' + random() % 20);
    std::string b = a;
    const int edits = round % 2 ? static_cast<int>(random() % 6) : static_cast<int>(random() % 200);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = b.empty() ? 0 : random() % b.size();
      if (random() % 2 && !b.empty())
        b.erase(at, 1);
      else
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>('a' + random() % 20));
    }
    const Kept kept = align(diff, a, b);
    EXPECT_TRUE(kept.valid) << "round " << round;
    // A few edits (at most 10 insertions and deletions) are within the exact walk.
    if (edits <= 5) EXPECT_EQ(kept.count, lcs(a, b)) << "round " << round;
  }
}

}  // namespace
