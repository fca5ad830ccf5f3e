#pragma once

#include <string_view>

namespace engine {

// "zh-TW", "zh_HK", "zh-Hant" -> true: the language is written in Traditional
// characters (a script subtag decides, else the region: Taiwan, Hong Kong,
// Macau). Every text backend picks its Chinese faces by this one rule.
bool usesTraditionalChinese(std::string_view tag);

}  // namespace engine
