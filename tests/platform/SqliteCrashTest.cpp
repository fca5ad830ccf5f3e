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
// The writer flushes after every few writes, so that some kills land with
// writes queued and some with a flush waiting on the commit.
constexpr std::uint64_t kFlushEvery = 3;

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
// once a flush after setString(g) has returned with no failed write, so g is
// on disk. Eight bytes are below PIPE_BUF, so a killed writer never leaves
// half a message.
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
    if (g % kFlushEvery != 0) continue;
    store->flush();
    if (!store->takeFailedWrites().empty()) _exit(kExitWriteFailed);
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
  // Kills land within one flush cycle of the writer, measured as the time
  // to its first durable write, so that a slow build still kills at every
  // stage of it.
  std::uniform_real_distribution<double> cycleFraction(0.05, 1.0);
  int newerThanFlushed = 0;

  // One file throughout, so each writer also starts from whatever the
  // previous kill left behind.
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const std::uint64_t firstGeneration = (round + 1) * 1000000ull;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const auto forked = std::chrono::steady_clock::now();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      runWriter(path, fds[1], firstGeneration);
    }
    close(fds[1]);

    // Wait for the first durable write, then let the writer run into later
    // ones.
    std::int64_t lastStarted = 0;
    std::int64_t lastDurable = 0;
    auto record = [&](std::int64_t message) {
      if (message < 0) {
        lastStarted = -message;
      } else {
        lastDurable = message;
      }
    };
    pollfd waitFor{fds[0], POLLIN, 0};
    while (lastDurable == 0 && poll(&waitFor, 1, 20000) == 1) {
      std::int64_t message;
      if (!readMessage(fds[0], &message)) break;
      record(message);
    }
    if (lastDurable != 0) {
      const auto cycle = std::chrono::steady_clock::now() - forked;
      std::this_thread::sleep_for(cycle * cycleFraction(rng));
    }
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::int64_t message;
    while (readMessage(fds[0], &message)) record(message);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer exited by itself with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_NE(lastDurable, 0) << "writer made no durable write within 20 s";

    {
      std::string error;
      auto store = platform::SqliteKeyValueStore::open(path, &error);
      ASSERT_NE(store, nullptr) << error;
      const std::uint64_t found = wholeGeneration(store->getString(kKey));
      ASSERT_NE(found, 0u) << "value is not one whole generation";
      // A flushed write must survive; later ones, accepted but not flushed,
      // may have reached the disk, and none can be older.
      EXPECT_GE(found, static_cast<std::uint64_t>(lastDurable));
      EXPECT_LE(found, static_cast<std::uint64_t>(lastStarted));
      newerThanFlushed += found > static_cast<std::uint64_t>(lastDurable);
    }
    testing_support::RawSqlite raw(path);
    EXPECT_EQ(raw.queryText("PRAGMA integrity_check"), "ok");
  }
  // Commits start as soon as a write is queued, so some kills land after an
  // unflushed write reached the disk; none doing so would mean the writer
  // thread is not what this test kills.
  EXPECT_GT(newerThanFlushed, 0);
}

}  // namespace
