/*
 * Turns a hand, and a whole shoe hand by hand, into diagnostic text, and keeps a creation time
 * that is no real date out of the shoe.
 */
#include "history/VaroHistory.h"

namespace history {

std::string toString(const VaroHistoryData& hand) {
  static constexpr const char* kResults[] = {"Player", "Banker", "Tie"};
  const auto mark = static_cast<unsigned>(hand.MarkType);
  // A value outside the three names is shown as its number, so 5 gives "MarkType 5"; the unsigned
  // cast sends negative values here too.
  std::string text = mark < 3 ? kResults[mark] : "MarkType " + std::to_string(mark);
  if (hand.Win) text += " Win";
  if (hand.PlayerPair) text += " PlayerPair";
  if (hand.BankerPair) text += " BankerPair";
  if (hand.Natural) text += " Natural";
  return text;
}

bool VaroHistory::setCreationTime(const LocalDateTime& time) {
  if (!time.isValid()) return false;
  _dtCreationTime = time;
  return true;
}

std::string VaroHistory::Description() const {
  std::string text = "Title : " + _strTitle + "\nMemo : " + _strMemo +
                     "\nCreationTime : " + _dtCreationTime.longDate();
  for (const VaroHistoryData& hand : _arResults) text += "\nresult : " + toString(hand);
  return text;
}

}  // namespace history
