#pragma once

#include <memory>
#include <string>

namespace platform {

// This process's claim on one store file: an exclusive flock on a lock file
// beside it ("<store>.lock"), held for as long as the object lives. The
// kernel lets go of it when the process ends in any way (SIGKILL too), so no
// stale lock outlives a crash. It is apart from SQLite's own locks: other
// programs may still read the store (history export) while it is held.
class StoreLock {
 public:
  enum class Outcome {
    kTaken,
    kHeldElsewhere,  // another process holds it: the store is open there
    kUnavailable,    // the lock file cannot be made or opened (see *error)
  };

  // Never waits. Returns the lock when taken, nullptr otherwise.
  static std::unique_ptr<StoreLock> take(const std::string& storePath, Outcome* outcome,
                                         std::string* error);

  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform
