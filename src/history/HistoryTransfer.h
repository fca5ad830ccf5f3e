#pragma once

// The saved shoes as a file of their own, and such a file added to them: the
// rules that `scoreboard history export|import` (app/HistoryCommand) and the
// web page's export and import (app/WebHistory) share, over any
// KeyValueStore. Reading and writing files, and keeping other writers off the
// store (the desktop's lock, the page's open history popups), stay with the
// caller; the caller names the file (`source`) for the messages.
//
// Export is the stored text itself, byte for byte ("[]" when nothing is
// saved), so that the same store gives the same file on every platform.
// Import appends the file's shoes, unchanged, after the saved ones, keeps the
// newest VaroHistoryManager::kMaxHistorys and moves the running number on by
// as many shoes as the file holds. The list and the number are one batch:
// the store keeps both or neither. A file or a stored list that does not
// read changes nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"
#include "history/VaroHistory.h"

namespace history {

class HistoryTransfer {
 public:
  // 1000 full shoes take about 9 MB; a file far bigger is not a history
  // file, and is refused before it is read into memory.
  static constexpr std::int64_t kMaxFileBytes = std::int64_t{64} << 20;

  // "1 shoe", "3 shoes".
  static std::string shoeCount(std::size_t count);

  // The text an export writes and the number of shoes in it; false, with
  // the fault, when the stored list does not read (nothing is to be written).
  struct Export {
    bool ok = false;
    std::string text;
    std::size_t shoes = 0;
    std::string error;
  };
  static Export exportFrom(const engine::KeyValueStore& store);

  // "" when a file of `bytes` may be read; otherwise why not.
  static std::string checkSize(std::string_view source, std::int64_t bytes);
  // Reads a file by the rule the app loads its saved shoes by, so that every
  // export imports (shoes of no hand or of more hands than a shoe holds, which
  // only other software makes, included); one byte-order mark (an editor's)
  // before the JSON is skipped. False, with the message, when it does not read.
  static bool readFile(std::string_view text, std::string_view source,
                       std::vector<VaroHistory>& shoes, std::string& error);

  // What an import of `shoes` into the store does, worked out before any write.
  struct Import {
    enum class Outcome {
      kReady,    // commit batch(); message() is the line to show once it is stored
      kNothing,  // the file holds no shoes: nothing to write; message() says so
      kRefused,  // the stored list does not read: nothing to write; message() says why
    };
    Outcome outcome = Outcome::kRefused;
    std::string message;
    std::string list;          // the new stored text of the saved shoes (kReady)
    std::int64_t number = 0;   // the new running number (kReady)
    std::size_t imported = 0;  // shoes in the file
    std::size_t saved = 0;     // saved shoes after the import (before it, unless kReady)
    std::size_t dropped = 0;   // oldest shoes dropped past the limit
    // The writes that make the import, one transaction.
    engine::KeyValueBatch batch() const;
  };
  static Import prepareImport(const engine::KeyValueStore& store, std::vector<VaroHistory> shoes,
                              std::string_view source);
  // The message when the store did not keep the batch (it then holds what it did before).
  static constexpr const char* kImportNotStored = "the store refused the shoes; nothing imported";

  // The saved shoes and their stored text ("[]" when there are none); false,
  // with the fault to show, when the stored text does not read. `doing` ends
  // that message: "nothing written", "nothing imported".
  static bool readSaved(const engine::KeyValueStore& store, std::string& text,
                        std::vector<VaroHistory>& shoes, std::string_view doing,
                        std::string& error);
};

}  // namespace history
