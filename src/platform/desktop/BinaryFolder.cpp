/*
 * Reads the /proc/self/exe link and drops the file name; the error_code overload turns a failed
 * read into an empty result.
 */
#include "platform/desktop/BinaryFolder.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string binaryFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return self.parent_path().string();
}

}  // namespace platform
