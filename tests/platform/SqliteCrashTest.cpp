// Kills a writing process at random moments and checks that what is left on
// disk is always one whole committed value in a sound database.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/RawSqlite.h"
#include "platform/TempDir.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

namespace {

constexpr char kKey[] = "round";
constexpr int kKills = 20;
constexpr int kExitOpenFailed = 2;
constexpr int kExitWriteFailed = 3;

// Generation g is 1 to 4 MiB of g as 8-byte words: a torn or mixed value
// shows up as a wrong length or a stray word.
std::size_t sizeFor(std::uint64_t generation) {
  return (1 + generation % 4) << 20;
}

std::string valueFor(std::uint64_t generation) {
  std::string value(sizeFor(generation), '\0');
  for (std::size_t i = 0; i < value.size(); i += sizeof generation) {
    std::memcpy(&value[i], &generation, sizeof generation);
  }
  return value;
}

// Returns the generation the value wholly consists of, or 0 if it is not
// one whole generation.
std::uint64_t wholeGeneration(const std::string& value) {
  std::uint64_t generation = 0;
  if (value.size() < sizeof generation) return 0;
  std::memcpy(&generation, value.data(), sizeof generation);
  if (generation == 0 || value.size() != sizeFor(generation)) return 0;
  for (std::size_t i = 0; i < value.size(); i += sizeof generation) {
    if (std::memcmp(&value[i], &generation, sizeof generation) != 0) return 0;
  }
  return generation;
}

// Progress messages from the writer: -g before writing generation g, +g
// once setString(g) has returned true. Eight bytes are below PIPE_BUF, so a
// killed writer never leaves half a message.
void report(int fd, std::int64_t message) {
  [[maybe_unused]] ssize_t ignored = write(fd, &message, sizeof message);
}

[[noreturn]] void runWriter(const std::string& path, int fd, std::uint64_t firstGeneration) {
  std::string error;
  auto store = platform::SqliteKeyValueStore::open(path, &error);
  if (!store) _exit(kExitOpenFailed);
  for (std::uint64_t g = firstGeneration;; ++g) {
    report(fd, -static_cast<std::int64_t>(g));
    if (!store->setString(kKey, valueFor(g))) _exit(kExitWriteFailed);
    report(fd, static_cast<std::int64_t>(g));
  }
}

bool readMessage(int fd, std::int64_t* message) {
  return read(fd, message, sizeof *message) == static_cast<ssize_t>(sizeof *message);
}

TEST(SqliteKeyValueStoreCrash, KilledWriterLeavesOneWholeCommittedValue) {
  testing_support::TempDir dir;
  const std::string path = dir.file("scores.db");
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayMs(1, 40);
  int killedMidWrite = 0;

  // One file throughout, so each writer also starts from whatever the
  // previous kill left behind.
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const std::uint64_t firstGeneration = (round + 1) * 1000000ull;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      runWriter(path, fds[1], firstGeneration);
    }
    close(fds[1]);

    // Wait for the first commit, then let the writer run into later ones.
    std::int64_t lastStarted = 0;
    std::int64_t lastCommitted = 0;
    auto record = [&](std::int64_t message) {
      if (message < 0) {
        lastStarted = -message;
      } else {
        lastCommitted = message;
      }
    };
    pollfd waitFor{fds[0], POLLIN, 0};
    while (lastCommitted == 0 && poll(&waitFor, 1, 20000) == 1) {
      std::int64_t message;
      if (!readMessage(fds[0], &message)) break;
      record(message);
    }
    if (lastCommitted != 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    }
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::int64_t message;
    while (readMessage(fds[0], &message)) record(message);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer exited by itself with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_NE(lastCommitted, 0) << "writer made no commit within 20 s";
    const bool midWrite = lastStarted > lastCommitted;
    killedMidWrite += midWrite;

    {
      std::string error;
      auto store = platform::SqliteKeyValueStore::open(path, &error);
      ASSERT_NE(store, nullptr) << error;
      const std::uint64_t found = wholeGeneration(store->getString(kKey));
      ASSERT_NE(found, 0u) << "value is not one whole generation";
      // The last acknowledged write must survive; the one in flight may
      // have reached the disk before its acknowledgement did.
      if (midWrite) {
        EXPECT_TRUE(found == static_cast<std::uint64_t>(lastCommitted) ||
                    found == static_cast<std::uint64_t>(lastStarted))
            << "found " << found << ", committed " << lastCommitted << ", started " << lastStarted;
      } else {
        EXPECT_EQ(found, static_cast<std::uint64_t>(lastCommitted));
      }
    }
    testing_support::RawSqlite raw(path);
    EXPECT_EQ(raw.queryText("PRAGMA integrity_check"), "ok");
  }
  // The writer spends nearly all its time inside setString, so random kills
  // land there; none doing so would mean this test no longer tests it.
  EXPECT_GT(killedMidWrite, 0);
}

}  // namespace
