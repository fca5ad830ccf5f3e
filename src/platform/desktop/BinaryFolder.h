#pragma once

#include <string>

namespace platform {

// The folder of the running binary, from the kernel's link to it (so a copy
// started through PATH, a symlink or a relative path is found alike); empty
// when it cannot be told.
std::string binaryFolder();

}  // namespace platform
