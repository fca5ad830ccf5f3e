#include "platform/desktop/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

namespace platform {

namespace {

namespace fs = std::filesystem;

bool fail(std::string* error, const std::string& path, int code) {
  if (error) *error = "cannot write " + path + ": " + std::strerror(code);
  return false;
}

bool fail(std::string* error, const std::string& path, const char* cause) {
  if (error) *error = "cannot write " + path + ": " + cause;
  return false;
}

// False with errno set; a write that takes nothing counts as a failure.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A close that fails (a network or full disk reporting late) is a failed write.
bool closeChecked(int fd) {
  return ::close(fd) == 0 || errno == EINTR;
}

// Writes the content to the open file; false with errno set.
using Fill = std::function<bool(int fd)>;

// A device or pipe: no O_CREAT (it exists) and no wait for a pipe's reader.
bool writeDirectly(const std::string& path, const Fill& fill, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ENXIO) return fail(error, path, "no program reads from that pipe");
  if (fd < 0) return fail(error, path, errno);
  const int flags = ::fcntl(fd, F_GETFL);
  bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && fill(fd);
  int code = errno;
  if (!closeChecked(fd) && ok) ok = false, code = errno;
  return ok || fail(error, path, code);
}

// The mode a new file gets: read-write for whom the umask allows.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Through the temporary file; `target` is where the bytes end up (a
// symlink's target, so that the link stays a link).
bool writeReplacing(const std::string& path, const std::string& target, mode_t mode,
                    const Fill& fill, std::string* error) {
  const fs::path where(target);
  const fs::path folder = where.has_parent_path() ? where.parent_path() : fs::path(".");
  std::string temp = (folder / ("." + where.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail(error, path, errno);
  bool ok = ::fchmod(fd, mode) == 0 && fill(fd) && ::fsync(fd) == 0;
  int code = errno;
  if (!closeChecked(fd) && ok) ok = false, code = errno;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, code = errno;
  if (!ok) ::unlink(temp.c_str());
  return ok || fail(error, path, code);
}

bool writeWhole(const std::string& path, const Fill& fill, std::string* error) {
  if (path.empty()) return fail(error, path, "no file name given");
  if (path.find('\0') != std::string::npos) return fail(error, path, "file name holds a NUL byte");
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return fail(error, path, "it is a folder");
    if (!S_ISREG(info.st_mode)) return writeDirectly(path, fill, error);
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    if (ec) return fail(error, path, ec.value());
    return writeReplacing(path, real.string(), info.st_mode & 07777, fill, error);
  }
  if (errno != ENOENT) return fail(error, path, errno);
  // A dangling symlink is not followed: the new file takes the link's place.
  if (!path.empty() && path.back() == '/') return fail(error, path, "it names a folder");
  return writeReplacing(path, path, newFileMode(), fill, error);
}

}  // namespace

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
  return writeWhole(
      path, [bytes](int fd) { return writeAll(fd, bytes); }, error);
}

bool copyWholeFile(const std::string& from, const std::string& to, std::string* error) {
  const int in = ::open(from.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (in < 0) {
    if (error) *error = "cannot read " + from + ": " + std::strerror(errno);
    return false;
  }
  int readCode = 0;  // set when reading `from` failed, not writing `to`
  auto copy = [&](int out) {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        readCode = errno;
        return false;
      }
      if (n == 0) return true;
      if (!writeAll(out, {buffer, static_cast<std::size_t>(n)})) return false;
    }
  };
  const bool ok = writeWhole(to, copy, error);
  ::close(in);
  if (!ok && readCode != 0 && error)
    *error = "cannot read " + from + ": " + std::strerror(readCode);
  return ok;
}

}  // namespace platform
