#include "app/HistoryCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <system_error>
#include <utility>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/RoadsCommand.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/HistoryTransfer.h"
#include "platform/desktop/StoreLock.h"
#include "platform/desktop/WholeFile.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using history::HistoryTransfer;
using history::VaroHistory;

struct HistoryOptions {
  bool help = false;
  std::string verb;  // "export" or "import"
  std::string file;
  std::string dataDir;
};

std::string parseOptions(const std::vector<std::string>& args, HistoryOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--data-dir") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return "--data-dir needs a folder";
      o.dataDir = args[++i];
    } else if (arg.starts_with("-") && arg.size() > 1) {
      return "unknown option " + jsonQuote(arg);
    } else if (o.verb.empty()) {
      if (arg != "export" && arg != "import")
        return "history is followed by export or import, not " + jsonQuote(arg);
      o.verb = arg;
    } else if (o.file.empty()) {
      if (arg.empty()) return "the file name is empty";
      o.file = arg;
    } else {
      return "one file only; " + jsonQuote(arg) + " is one too many";
    }
  }
  if (o.help) return {};
  if (o.verb.empty()) return "history needs export FILE or import FILE";
  if (o.file.empty()) return "history " + o.verb + " needs a FILE";
  return {};
}

// --- files

std::string systemError(const std::string& what, int number) {
  return what + ": " + std::strerror(number);
}

bool failWith(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Closes the descriptor when it goes.
struct FileDescriptor {
  int fd = -1;
  explicit FileDescriptor(int value) : fd(value) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  // close() reports a write the disk refused late.
  bool close() {
    const int was = fd;
    fd = -1;
    return ::close(was) == 0;
  }
};

// Only a regular file is read: a pipe or a device could block or never end.
// It is looked at before it is opened, and opened without waiting, so one put
// there in between (a FIFO has no writer) does not hang the command either.
bool readWholeFile(const std::string& path, std::string& text, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return failWith(error, systemError("cannot read " + path, errno));
  if (!S_ISREG(info.st_mode)) return failWith(error, path + " is not a file");
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd < 0) return failWith(error, systemError("cannot read " + path, errno));
  if (::fstat(file.fd, &info) != 0)
    return failWith(error, systemError("cannot read " + path, errno));
  if (!S_ISREG(info.st_mode)) return failWith(error, path + " is not a file");
  if (std::string tooBig = HistoryTransfer::checkSize(path, info.st_size); !tooBig.empty())
    return failWith(error, std::move(tooBig));
  text.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failWith(error, systemError("cannot read " + path, errno));
    if (n == 0) return true;
    text.append(buffer, static_cast<std::size_t>(n));
    if (static_cast<std::int64_t>(text.size()) > HistoryTransfer::kMaxFileBytes)
      return failWith(error, path + " grew too big for a history file while it was read");
  }
}

// --- the store

struct OpenedStore {
  std::unique_ptr<platform::StoreLock> lock;  // let go of after the store is closed
  std::unique_ptr<platform::SqliteKeyValueStore> store;
  fs::path file;
};

enum class Access { kRead, kWrite };

// Opens the store as the app does; a store that cannot be opened is left as
// it is. To read, an existing store is opened read-only, so that it can be
// read while the app has it open. To write, the store is first locked as the
// app locks it: a copy of the app that has it open would not see the change
// and would write over it (*inUse is then set).
OpenedStore openStore(const std::string& dataDir, Access access, std::string& error,
                      bool* inUse = nullptr) {
  OpenedStore opened;
  platform::SdlDataFolder folder(dataDir);
  if (!folder.ok()) {
    error = folder.error();
    return opened;
  }
  opened.file = fs::path(folder.persistentDataPath()) / kStoreFile;
  const std::string path = opened.file.string();
  std::error_code ec;
  if (access == Access::kRead && fs::exists(opened.file, ec)) {
    opened.store = platform::SqliteKeyValueStore::openForReading(path, &error);
    return opened;
  }
  if (access == Access::kWrite) {
    platform::StoreLock::Outcome outcome;
    opened.lock = platform::StoreLock::take(path, &outcome, &error);
    if (outcome == platform::StoreLock::Outcome::kHeldElsewhere) {
      if (inUse) *inUse = true;
      error = "the scoreboard is open on " + folder.persistentDataPath() +
              "; close it, then import again (nothing imported)";
      return opened;
    }
    if (!opened.lock) return opened;
  }
  opened.store = platform::SqliteKeyValueStore::open(path, &error);
  return opened;
}

// Whether `path` is the store's database or one of the files SQLite keeps
// beside it: an export there would replace the saved shoes with their copy.
bool isStoreFile(const std::string& path, const fs::path& storeFile) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code ec;
    if (fs::equivalent(path, storeFile.string() + suffix, ec)) return true;
  }
  return false;
}

// Waits for the store's commits; false when the batch or a write before it failed.
bool committed(engine::KeyValueStore& store, engine::KeyValueStore::BatchTicket ticket) {
  store.flush();
  const bool failedBefore = !store.takeFailedWrites().empty();
  return !failedBefore && store.batchState(ticket) == engine::KeyValueStore::BatchState::kCommitted;
}

// --- the two commands

int fail(std::ostream& err, int status, const std::string& message) {
  err << "scoreboard history: " << message << "\n";
  return status;
}

int exportHistory(const HistoryOptions& o, std::ostream& out, std::ostream& err) {
  std::string error;
  OpenedStore opened = openStore(o.dataDir, Access::kRead, error);
  if (!opened.store) return fail(err, kHistoryNoStore, error);
  if (isStoreFile(o.file, opened.file))
    return fail(err, kHistoryRefused, o.file + " is the store itself; export to another file");
  const HistoryTransfer::Export saved = HistoryTransfer::exportFrom(*opened.store);
  if (!saved.ok) return fail(err, kHistoryRefused, saved.error);
  if (!platform::writeWholeFile(o.file, saved.text, &error))
    return fail(err, kHistoryWriteFailed, error);
  out << "exported " << HistoryTransfer::shoeCount(saved.shoes) << " to " << o.file << "\n";
  return kHistoryDone;
}

// Reads and checks the file before the store is opened: a bad file touches
// nothing.
bool readImport(const std::string& file, std::vector<VaroHistory>& list, std::string& error) {
  std::string text;
  return readWholeFile(file, text, error) && HistoryTransfer::readFile(text, file, list, error);
}

int importHistory(const HistoryOptions& o, std::ostream& out, std::ostream& err) {
  std::string error;
  std::vector<VaroHistory> imported;
  if (!readImport(o.file, imported, error)) return fail(err, kHistoryRefused, error);
  bool inUse = false;
  OpenedStore opened = openStore(o.dataDir, Access::kWrite, error, &inUse);
  if (inUse) return fail(err, kHistoryInUse, error);
  if (!opened.store) return fail(err, kHistoryNoStore, error);
  engine::KeyValueStore& store = *opened.store;
  const HistoryTransfer::Import plan =
      HistoryTransfer::prepareImport(store, std::move(imported), o.file);
  switch (plan.outcome) {
    case HistoryTransfer::Import::Outcome::kRefused:
      return fail(err, kHistoryRefused, plan.message);
    case HistoryTransfer::Import::Outcome::kNothing:
      out << plan.message << "\n";
      return kHistoryDone;
    case HistoryTransfer::Import::Outcome::kReady:
      break;
  }
  if (!committed(store, store.commitBatch(plan.batch())))
    return fail(err, kHistoryWriteFailed, HistoryTransfer::kImportNotStored);
  out << plan.message << "\n";
  return kHistoryDone;
}

}  // namespace

int runHistoryCommand(const std::vector<std::string>& args, const char* dataDirEnv,
                      std::ostream& out, std::ostream& err) {
  HistoryOptions options;
  if (dataDirEnv && *dataDirEnv) options.dataDir = dataDirEnv;
  if (std::string error = parseOptions(args, options); !error.empty()) {
    err << "scoreboard history: " << error << "\n(see scoreboard --help)\n";
    return kHistoryRefused;
  }
  if (options.help) {
    out << usage();
    return kHistoryDone;
  }
  return options.verb == "export" ? exportHistory(options, out, err)
                                  : importHistory(options, out, err);
}

}  // namespace app
