#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` as the whole content of `path`, or reports why it could not
// ("cannot write <path>: <cause>") and leaves no trace.
//
// A regular file (new, or replaced, through a symlink too) is written to a
// temporary file in the same folder, synced and renamed into place: a full
// disk, a file-size limit or a crash leaves the old file (or none) and no
// half file. Anything else that already exists there (a device such as
// /dev/null or /dev/full, a pipe) cannot take a rename: it is written
// directly, every write and the close checked.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* error);

// Copies the file at `from` whole to `to` by the same rules, or reports why
// it could not ("cannot read <from>: <cause>", "cannot write <to>: <cause>")
// and leaves no trace. A new file gets the mode writeWholeFile gives one.
bool copyWholeFile(const std::string& from, const std::string& to, std::string* error);

}  // namespace platform
