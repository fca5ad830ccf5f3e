/*
 * Parses tab-separated text tables into a map from term to its text by language, and answers
 * lookups from it. readFolder() passes each file through readFile() and read() to readLines(),
 * which takes the first usable line as the header and hands the later ones to readRow() with the
 * columns it found. Problems go through report(), whose counter read() resets for each table. The
 * first definition of a term wins, so the order in which tables are read matters. translate()
 * tries the current language and then English, and shared() picks the table the process uses.
 */
#include "frame/Localization/LocalizationTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Utf8.h"

namespace frame {

namespace {

constexpr std::string_view kKeyColumn = "Key";
constexpr std::size_t kMaxReportedMissing = 10;
// A file's first problems are listed, the rest only counted: a broken
// export of a million rows must not print a million lines.
constexpr std::size_t kMaxReportedPerFile = 20;
// Far more than any table of texts; larger files are refused unread.
constexpr std::int64_t kMaxTableBytes = 4 << 20;

// Yields at least one cell, so callers may take front() of the result: an empty line gives one
// empty cell, and two tabs in a row give an empty cell between them. The cells are views into the
// line and last only as long as its text.
std::vector<std::string_view> splitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Only \n, \t and \\ are escapes; any other backslash is kept as written.
std::string unescaped(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char next = i + 1 < cell.size() ? cell[i + 1] : '\0';
    if (cell[i] == '\\' && (next == 'n' || next == 't' || next == '\\')) {
      out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
      // Steps over the escaped character so it is not read again: a doubled backslash followed by
      // n gives one backslash and an n, not a line break.
      ++i;
    } else {
      out += cell[i];
    }
  }
  return out;
}

bool knownSection(std::string_view section) {
  return std::find(std::begin(LocalizationTable::kSections), std::end(LocalizationTable::kSections),
                   section) != std::end(LocalizationTable::kSections);
}

// What a cell of the section may hold; empty when the cell is fine.
std::string badCell(std::string_view section, const std::string& text) {
  if (text.empty()) return {};
  if (section == "01.Sound" && !engine::isAssetName(text))
    return "\"" + text + "\" is not a file name inside the assets folder";
  if (section == "03.URL" && !engine::isWebUrl(text))
    return "\"" + text + "\" is not an http or https address";
  return {};
}

// The next line of `text` from `start`, ending at LF, CRLF or a lone CR
// (old spreadsheets); `start` moves past the line end.
std::string_view nextLine(std::string_view text, std::size_t& start) {
  const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  const std::string_view line = text.substr(start, end - start);
  // For the last line this lands one past the end of the text, which is what stops the loop in
  // readLines().
  start = end + 1;
  // Takes CR and LF together as one line end; otherwise each CRLF would add an empty line and the
  // reported line numbers would run ahead.
  if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
  return line;
}

// The whole file, when it is a regular file of a table's size: a pipe, a
// device or a link to one is not read (it could block or never end).
std::optional<std::string> readTableBytes(const std::string& path, std::string& problem) {
  // O_NONBLOCK lets the open of a pipe with no writer return at once, so that the check below can
  // refuse it, and O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    problem = std::strerror(errno);
    return std::nullopt;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "it is not a regular file";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // Checked after each buffer of up to 65536 bytes, so a file that grows while it is read is
    // bounded as well. Exactly 4194304 bytes still pass.
    if (static_cast<std::int64_t>(bytes.size()) > kMaxTableBytes) {
      problem = "it is larger than " + std::to_string(kMaxTableBytes >> 20) + " MiB";
      return std::nullopt;
    }
  }
}

LocalizationTable*& installedTable() {
  static LocalizationTable* table = nullptr;
  return table;
}

}  // namespace

struct LocalizationTable::Header {
  bool seen = false;
  std::vector<std::string> columns;  // language of each cell after the key; empty: ignored
};

bool LocalizationTable::readHeader(std::string_view line, const std::string& where,
                                   Header& header) {
  const auto cells = splitCells(line);
  if (trimmed(cells.front()) != kKeyColumn) {
    report(where,
           "the first line must be the header \"Key<TAB>English<TAB>...\"; the file is skipped");
    return false;
  }
  header.seen = true;
  header.columns.clear();
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const std::string name(trimmed(cells[i]));
    const bool known =
        std::find(std::begin(kLanguages), std::end(kLanguages), name) != std::end(kLanguages);
    const bool repeated =
        std::find(header.columns.begin(), header.columns.end(), name) != header.columns.end();
    if (!known) report(where, "unknown language column \"" + name + "\" is ignored");
    if (known && repeated)
      report(where, "the column \"" + name + "\" is repeated; only the first is read");
    // Pushes an empty name for an ignored column instead of leaving it out, so columns[i] keeps
    // matching cell i + 1 of every row.
    header.columns.push_back(known && !repeated ? name : std::string());
  }
  for (std::string_view language : kLanguages)
    if (std::find(header.columns.begin(), header.columns.end(), language) == header.columns.end())
      report(where,
             "no \"" + std::string(language) + "\" column; those texts fall back to English");
  return true;
}

void LocalizationTable::readRow(std::string_view line, const std::string& where,
                                const Header& header) {
  const auto cells = splitCells(line);
  // The extra one is the key cell. With English and Chinese (China) columns a row needs three
  // cells, so an untranslated text still needs its tab.
  if (cells.size() != header.columns.size() + 1) {
    report(where, std::to_string(cells.size()) + " cells where the header has " +
                      std::to_string(header.columns.size() + 1) + "; the line is skipped");
    return;
  }
  const std::string term(trimmed(cells.front()));
  const std::size_t slash = term.find('/');
  const std::string_view section = std::string_view(term).substr(0, slash);
  // The first slash ends the section, so the key may hold further slashes. "STR_OK" fails for want
  // of a slash and "00.Main/" for want of a key.
  if (slash == std::string::npos || slash + 1 == term.size() || !knownSection(section)) {
    report(where, "\"" + term +
                      "\" is not <section>/<key> with a section of 00.Main, 01.Sound, "
                      "03.URL or 04.Sprite; the line is skipped");
    return;
  }
  if (auto earlier = _definedAt.find(term); earlier != _definedAt.end()) {
    report(where,
           "\"" + term + "\" is already defined at " + earlier->second + "; the line is skipped");
    return;
  }
  // Collected apart and stored only when each cell has passed, so a bad cell drops the whole line
  // and leaves the term free for a later line to define.
  std::map<std::string, std::string, std::less<>> texts;
  for (std::size_t i = 0; i < header.columns.size(); ++i) {
    if (header.columns[i].empty()) continue;
    std::string text = unescaped(cells[i + 1]);
    if (std::string problem = badCell(section, text); !problem.empty()) {
      report(where, problem + "; the line is skipped");
      return;
    }
    texts.emplace(header.columns[i], std::move(text));
  }
  _terms.emplace(term, std::move(texts));
  _definedAt.emplace(term, where);
}

void LocalizationTable::report(const std::string& where, const std::string& what) {
  // Counts the suppressed problems too, since read() works out its closing message from the total:
  // 25 problems print 20 lines and then "5 more".
  if (++_reportedInFile <= kMaxReportedPerFile) engine::Log::warning(where + ": " + what);
}

void LocalizationTable::read(std::string_view text, const std::string& source) {
  // Left in place, the mark would make the first line fail as a header and the whole file would be
  // skipped.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // spreadsheets write a BOM
  _reportedInFile = 0;
  readLines(text, source);
  if (_reportedInFile > kMaxReportedPerFile)
    engine::Log::warning(source + ": " + std::to_string(_reportedInFile - kMaxReportedPerFile) +
                         " more problems like these; not listed");
}

void LocalizationTable::readLines(std::string_view text, const std::string& source) {
  Header header;
  std::size_t number = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::string_view line = nextLine(text, start);
    ++number;
    if (trimmed(line).empty() || line.front() == '#') continue;
    const std::string where = source + ":" + std::to_string(number);
    if (!engine::utf8::isValid(line)) {
      report(where, "the line is not UTF-8 text; it is skipped");
    } else if (!header.seen) {
      // Without a usable header no cell can be assigned to a language, so the rest of the file is
      // given up.
      if (!readHeader(line, where, header)) return;
    } else {
      readRow(line, where, header);
    }
  }
}

bool LocalizationTable::readFile(const std::string& path) {
  std::string problem;
  const std::optional<std::string> content = readTableBytes(path, problem);
  if (!content) {
    engine::Log::warning("cannot read the localization table " + path + ": " + problem +
                         "; it is skipped");
    return false;
  }
  read(*content, path);
  return true;
}

void LocalizationTable::readFolder(const std::string& folder) {
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".tsv") files.push_back(entry.path().string());
  if (ec) {
    engine::Log::warning("no localization tables in " + folder + ": " + ec.message());
    return;
  }
  // Directory order is unspecified. Sorting makes the winner of a term defined twice predictable:
  // a.tsv beats b.tsv.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) readFile(file);
}

std::optional<std::string> LocalizationTable::translate(std::string_view term) const {
  auto found = _terms.find(term);
  if (found == _terms.end()) return std::nullopt;
  const auto& texts = found->second;
  if (auto it = texts.find(_current); it != texts.end() && !it->second.empty()) return it->second;
  if (auto it = texts.find(kEnglish); it != texts.end()) return it->second;
  // The term exists but has no English cell, as when the table lacks that column; an empty string,
  // unlike nullopt, keeps text() from reporting it missing.
  return std::string();
}

std::string LocalizationTable::text(std::string_view term) const {
  if (auto found = translate(term)) return *found;
  // Once per term, and only the first few: a lost table would otherwise flood the log.
  if (_reportedMissing.size() <= kMaxReportedMissing && _reportedMissing.emplace(term).second) {
    // The size already includes this term: the first 10 missing terms are named, the 11th brings
    // the closing message, and with 11 in the set the test above stops further inserts and
    // messages.
    if (_reportedMissing.size() <= kMaxReportedMissing)
      engine::Log::warning("no text for \"" + std::string(term) + "\" in the localization tables");
    else
      engine::Log::warning("more terms are missing from the localization tables; not listed");
  }
  const std::size_t slash = term.find('/');
  return std::string(slash == std::string_view::npos ? term : term.substr(slash + 1));
}

std::string LocalizationTable::cell(std::string_view term, std::string_view language) const {
  auto found = _terms.find(term);
  if (found == _terms.end()) return {};
  auto it = found->second.find(language);
  return it == found->second.end() ? std::string() : it->second;
}

std::vector<std::string> LocalizationTable::terms() const {
  std::vector<std::string> out;
  for (const auto& [term, texts] : _terms) out.push_back(term);
  return out;
}

LocalizationTable& LocalizationTable::shared() {
  // Looked up on each call, before the static below is reached, so a call made while a table is
  // installed does not read the shipped files.
  if (LocalizationTable* table = installedTable()) return *table;
  static LocalizationTable shipped = [] {
    LocalizationTable table;
    table.readFolder(engine::assetPath("localization"));
    return table;
  }();
  return shipped;
}

void LocalizationTable::setShared(LocalizationTable* table) {
  installedTable() = table;
}

}  // namespace frame
