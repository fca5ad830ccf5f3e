#include "platform/desktop/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// A link or a pipe put where the lock file goes is not followed or waited on.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// The lock file, made if missing; in a folder that may not be written, an
// existing one is opened for reading, which flock needs no more than.
int openLockFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  return fd;
}

}  // namespace

std::unique_ptr<StoreLock> StoreLock::take(const std::string& storePath, Outcome* outcome,
                                           std::string* error) {
  const std::string path = storePath + ".lock";
  const int fd = openLockFile(path);
  auto fail = [&](Outcome why, const std::string& message) {
    const int number = errno;
    if (fd >= 0) ::close(fd);
    *outcome = why;
    if (error) *error = "cannot lock " + path + ": " + message;
    errno = number;
    return nullptr;
  };
  if (fd < 0) return fail(Outcome::kUnavailable, std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(Outcome::kUnavailable, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail(Outcome::kUnavailable, "it is not a regular file");
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return fail(Outcome::kHeldElsewhere, "another process holds it");
    return fail(Outcome::kUnavailable, std::strerror(errno));
  }
  *outcome = Outcome::kTaken;
  return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

StoreLock::~StoreLock() {
  ::close(fd_);  // releases the lock
}

}  // namespace platform
