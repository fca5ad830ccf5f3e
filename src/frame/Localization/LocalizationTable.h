#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

// The localization tables: every term ("<section>/<key>") with its text in
// each language, and the current language.
//
// Tables are UTF-8 text files, one term a line with its languages side by
// side, cells separated by tabs, so that a translator edits them in any
// spreadsheet or text editor:
//
//   Key<TAB>English<TAB>Chinese (China)<TAB>Chinese (Taiwan)
//   00.Main/STR_OK<TAB>OK<TAB>确定<TAB>確定
//
// The first line that is not blank or a '#' comment is the header; the
// language columns may come in any order. "\n", "\t" and "\\" in a cell stand
// for a line break, a tab and a backslash. Lines end with LF, CRLF or CR. A
// line that cannot be used is logged as "<file>:<line>: <what is wrong>" and
// skipped (the first 20 of a file; the rest are counted); the rest is read.
class LocalizationTable {
 public:
  static constexpr std::string_view kEnglish = "English";
  static constexpr std::string_view kLanguages[] = {kEnglish, "Chinese (China)",
                                                    "Chinese (Taiwan)"};
  static constexpr std::string_view kSections[] = {"00.Main", "01.Sound", "03.URL", "04.Sprite"};

  // Adds the terms of one table; `source` names it in messages.
  void read(std::string_view text, const std::string& source);
  // False (and logged) when the file cannot be read or is refused: only a
  // regular file (or a link to one) of at most 4 MiB is read.
  bool readFile(const std::string& path);
  // Every "*.tsv" file of the folder, in name order.
  void readFolder(const std::string& folder);

  // Any name is accepted; a language the tables lack reads English.
  void setCurrentLanguage(std::string_view language) { _current = language; }
  const std::string& currentLanguage() const { return _current; }

  // The term's text in the current language, English when that cell is
  // empty; nullopt when no table has the term.
  std::optional<std::string> translate(std::string_view term) const;
  // As translate, but a term no table has yields its key (the part after the
  // section) and is logged, once per term.
  std::string text(std::string_view term) const;
  // The cell itself, without falling back to English; empty when absent.
  std::string cell(std::string_view term, std::string_view language) const;
  std::vector<std::string> terms() const;

  // The process-wide tables: the shipped ones under the assets folder,
  // read on first use, unless another table is installed (tests).
  static LocalizationTable& shared();
  // Owned by the caller; nullptr: back to the shipped tables.
  static void setShared(LocalizationTable* table);

 private:
  struct Header;
  bool readHeader(std::string_view line, const std::string& where, Header& header);
  void readRow(std::string_view line, const std::string& where, const Header& header);
  void readLines(std::string_view text, const std::string& source);
  // Logs a problem of the file being read, unless it has had its share.
  void report(const std::string& where, const std::string& what);

  // term -> language -> text
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _terms;
  std::map<std::string, std::string, std::less<>> _definedAt;  // term -> "<file>:<line>"
  std::string _current{kEnglish};
  mutable std::set<std::string, std::less<>> _reportedMissing;
  std::size_t _reportedInFile = 0;  // problems of the file being read
};

}  // namespace frame
