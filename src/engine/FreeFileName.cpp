/*
 * Finds a name not yet taken in a folder by probing the file system with rising numbers.
 */
#include "engine/FreeFileName.h"

#include <algorithm>
#include <system_error>

namespace engine {

std::string freeFileName(const std::filesystem::path& folder, const std::string& name,
                         std::size_t numberAt) {
  std::error_code ec;
  if (!std::filesystem::exists(folder / name, ec)) return name;
  // With numberAt 4, a taken "shot.png" becomes "shot-2.png"; a numberAt past the end puts the
  // number last.
  const std::size_t split = std::min(numberAt, name.size());
  const std::string before = name.substr(0, split);
  const std::string after = name.substr(split);
  for (int n = 2;; ++n) {
    std::string candidate = before + "-" + std::to_string(n) + after;
    if (!std::filesystem::exists(folder / candidate, ec)) return candidate;
  }
}

}  // namespace engine
