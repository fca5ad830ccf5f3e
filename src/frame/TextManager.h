#pragma once

#include <string>
#include <vector>

namespace frame {

// The texts the app shows, by field. Until the text tables are loaded the
// fields hold their English texts.
class TextManager {
 public:
  // "STR_MARKING_PLAYER", "STR_MARKING_BANKER", "STR_MARKING_TIE", "STR_MARKING_NATURAL",
  // "STR_MARKING_PP", "STR_MARKING_BP", "STR_GAMECOUNT": result labels and count captions.
  static inline std::vector<std::string> _strMarkingCardGraph = {
      "P", "B", "T", "Natural", "P Pair", "B Pair", "Hands"};
};

}  // namespace frame
