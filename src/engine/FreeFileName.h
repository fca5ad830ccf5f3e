#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// `name` when nothing of that name is in `folder`; otherwise the first of
// "-2", "-3", ... inserted into it at `numberAt` (at most its length) that
// is free, so that no earlier file is replaced.
std::string freeFileName(const std::filesystem::path& folder, const std::string& name,
                         std::size_t numberAt);

}  // namespace engine
