#pragma once

#include <string>
#include <vector>

#include "history/LocalDateTime.h"

namespace history {

// The result of a hand; the same numbers as roads::MarkType.
enum class VaroHistoryMarkType { Player = 0, Banker = 1, Tie = 2 };

// One hand of a shoe. The field order is also the order of the stored members.
struct VaroHistoryData {
  bool Win = false;
  bool PlayerPair = false;
  bool BankerPair = false;
  bool Natural = false;
  VaroHistoryMarkType MarkType = VaroHistoryMarkType::Player;

  bool operator==(const VaroHistoryData&) const = default;
};

// The hand as text, for diagnostics: "Tie Win PlayerPair BankerPair" (the
// result, then the flags that are set).
std::string toString(const VaroHistoryData& hand);

// One shoe: its title and memo (UTF-8), when it was saved, and its hands in
// entry order.
class VaroHistory {
 public:
  const std::string& Title() const { return _strTitle; }
  void setTitle(std::string title) { _strTitle = std::move(title); }
  const std::string& Memo() const { return _strMemo; }
  void setMemo(std::string memo) { _strMemo = std::move(memo); }
  const LocalDateTime& CreationTime() const { return _dtCreationTime; }
  // A time that is not a real date and time (see LocalDateTime::isValid) is
  // refused and the old one kept, so every shoe can be stored and read back.
  bool setCreationTime(const LocalDateTime& time);
  const std::vector<VaroHistoryData>& Results() const { return _arResults; }
  std::vector<VaroHistoryData>& Results() { return _arResults; }
  void setResults(std::vector<VaroHistoryData> results) { _arResults = std::move(results); }

  // "Title : ...\nMemo : ...\nCreationTime : <long date>" and a
  // "\nresult : <hand>" line per hand. Diagnostics only.
  std::string Description() const;

  bool operator==(const VaroHistory&) const = default;

 private:
  std::string _strTitle;
  std::string _strMemo;
  LocalDateTime _dtCreationTime;
  std::vector<VaroHistoryData> _arResults;
};

}  // namespace history
