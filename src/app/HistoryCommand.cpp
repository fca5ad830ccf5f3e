#include "app/HistoryCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <ostream>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/RoadsCommand.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistoryCodec.h"
#include "history/VaroHistoryManager.h"
#include "platform/desktop/StoreLock.h"
#include "platform/desktop/WholeFile.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using history::VaroHistory;
using history::VaroHistoryManager;

// The running number goes from 1 to this and then starts again at 1, as the
// scoreboard numbers its new shoes.
constexpr std::int64_t kNumberWrap = VaroHistoryManager::kNumberWrap;
// 1000 full shoes take about 9 MB; a file far bigger is not a history file,
// and is refused before it is read into memory.
constexpr std::int64_t kMaxFileBytes = std::int64_t{64} << 20;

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
  if (info.st_size > kMaxFileBytes)
    return failWith(error, path + " is " + std::to_string(info.st_size >> 20) +
                               " MB, too big for a history file");
  text.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failWith(error, systemError("cannot read " + path, errno));
    if (n == 0) return true;
    text.append(buffer, static_cast<std::size_t>(n));
    if (static_cast<std::int64_t>(text.size()) > kMaxFileBytes)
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

// The saved shoes and their stored text ("[]" when there are none); false,
// with the reader's fault, when the stored text does not read.
bool readSaved(const engine::KeyValueStore& store, std::string& text,
               std::vector<VaroHistory>& shoes, std::string& error) {
  shoes.clear();
  if (!store.hasKey(DefineManager::PrefsKey::VaroHistory)) {
    text = history::writeHistories(shoes);
    return true;
  }
  text = store.getString(DefineManager::PrefsKey::VaroHistory);
  return history::readHistories(text, shoes, &error);
}

std::string damagedMessage(const std::string& error) {
  return "the saved shoes in the store do not read (" + error +
         "); they are left as they are, and the app keeps them aside at its next save";
}

// Waits for the store's commits; false when one of them failed.
bool committed(engine::KeyValueStore& store) {
  store.flush();
  return store.takeFailedWrites().empty();
}

// The running number once `added` more shoes were numbered after the stored one.
std::int64_t numberAfter(const engine::KeyValueStore& store, std::int64_t added) {
  std::int64_t stored = 0;
  if (store.hasKey(DefineManager::PrefsKey::HistoryNumber)) {
    stored = store.getInt(DefineManager::PrefsKey::HistoryNumber) % kNumberWrap;
    if (stored < 0) stored += kNumberWrap;
  }
  return (stored + added - 1) % kNumberWrap + 1;
}

std::string shoes(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " shoe" : " shoes");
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
  std::string text;
  std::vector<VaroHistory> saved;
  if (!readSaved(*opened.store, text, saved, error))
    return fail(err, kHistoryRefused, damagedMessage(error) + "; nothing written");
  if (!platform::writeWholeFile(o.file, text, &error)) return fail(err, kHistoryWriteFailed, error);
  out << "exported " << shoes(saved.size()) << " to " << o.file << "\n";
  return kHistoryDone;
}

// Reads and checks the file before the store is opened: a bad file touches
// nothing. It is read by the rule the app loads its saved shoes by, so that
// every export imports (shoes of no hand or of more than a shoe holds, which
// only other software makes, included). Editors may put a byte-order mark
// before the JSON.
bool readImport(const std::string& file, std::vector<VaroHistory>& list, std::string& error) {
  std::string text;
  if (!readWholeFile(file, text, error)) return false;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string_view json = text;
  if (json.starts_with(kByteOrderMark)) json.remove_prefix(kByteOrderMark.size());
  std::string fault;
  if (history::readHistories(json, list, &fault)) return true;
  if (fault.empty()) fault = "it does not read";
  error = file + " is not a history file: " + fault + "; nothing imported";
  return false;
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
  std::string text;
  std::vector<VaroHistory> list;
  if (!readSaved(store, text, list, error))
    return fail(err, kHistoryRefused, damagedMessage(error) + "; nothing imported");
  if (imported.empty()) {
    out << o.file << " holds no shoes; nothing imported, " << shoes(list.size()) << " saved\n";
    return kHistoryDone;
  }
  list.insert(list.end(), std::make_move_iterator(imported.begin()),
              std::make_move_iterator(imported.end()));
  const std::size_t kept = VaroHistoryManager::kMaxHistorys;
  const std::size_t dropped = list.size() > kept ? list.size() - kept : 0;
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(dropped));

  // The list first: should the number fail after it, the shoes are in and
  // only the titles of later shoes may repeat a number.
  if (!store.setString(DefineManager::PrefsKey::VaroHistory, history::writeHistories(list)) ||
      !committed(store))
    return fail(err, kHistoryWriteFailed, "the store refused the shoes; nothing imported");
  const std::int64_t number = numberAfter(store, static_cast<std::int64_t>(imported.size()));
  if (!store.setInt(DefineManager::PrefsKey::HistoryNumber, number) || !committed(store))
    return fail(err, kHistoryWriteFailed,
                "the shoes are imported, but the store refused the running number");
  out << "imported " << shoes(imported.size()) << " from " << o.file << "; " << shoes(list.size())
      << " saved";
  if (dropped > 0) out << " (the " << dropped << " oldest dropped)";
  out << "\n";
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
