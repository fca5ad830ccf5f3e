#pragma once

#include <cstdint>

// The result vocabulary of the roads, kept below every subsystem so that the
// settings, the table, the history and the popups can name it too.
namespace roads {

// The numbers are part of the stored history and shared with the settings.
enum class MarkType : std::int32_t { Player = 0, Banker = 1, Tie = 2, None = 3 };
enum class MarkPairType : std::int32_t {
  PlayerPair = 0,
  BankerPair = 1,
  Both = 2,
  None = 3,
  COUNT = 4
};
enum class PredictType : std::int32_t { Positive = 0, Negative = 1 };
enum class MarkCardType : std::int32_t { Original = 0, ChineseGroup = 1, SixCard = 2 };
enum class ChineseGroup : std::int32_t { Group1 = 1, Group2 = 2, Group3 = 3 };
enum class DisplayType : std::int32_t { Basic = 0, Advanced = 1, Expert = 2 };
enum class PBColorSetting : std::int32_t { PBlue_BRed = 0, PRed_BBlue = 1 };

// The three results a road draws. None, and any other number a MarkType was
// cast from (a stored or received integer), is no result.
constexpr bool isResult(MarkType type) {
  return type == MarkType::Player || type == MarkType::Banker || type == MarkType::Tie;
}

inline constexpr ChineseGroup kChineseGroups[] = {ChineseGroup::Group1, ChineseGroup::Group2,
                                                  ChineseGroup::Group3};

}  // namespace roads
