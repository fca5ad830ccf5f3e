/*
 * Tells from a language tag whether it calls for traditional Chinese, ignoring case and reading
 * underscores as hyphens.
 */
#include "engine/LanguageTag.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

bool usesTraditionalChinese(std::string_view tag) {
  std::string t(tag);
  for (char& c : t)
    c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t != "zh" && t.rfind("zh-", 0) != 0) return false;
  // A script subtag decides at once, a region only when no script follows: "zh-HK-Hans" gives
  // false, "zh_TW" true.
  bool traditionalRegion = false;
  for (std::size_t start = 3; start < t.size();) {
    const std::size_t end = std::min(t.find('-', start), t.size());
    const std::string_view subtag = std::string_view(t).substr(start, end - start);
    if (subtag == "hant") return true;
    if (subtag == "hans") return false;
    if (subtag == "tw" || subtag == "hk" || subtag == "mo") traditionalRegion = true;
    start = end + 1;
  }
  return traditionalRegion;
}

}  // namespace engine
