#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "history/VaroHistory.h"

namespace history {

// The stored JSON form of shoes: compact, no whitespace, members in this order:
//   {"Title":"...","Memo":"...","CreationTime":"MM/dd/yyyy HH:mm:ss","Results":[hand,...]}
//   hand: {"Win":b,"PlayerPair":b,"BankerPair":b,"Natural":b,"MarkType":0|1|2}
// Strings are written as json::appendQuoted writes them (non-ASCII as raw
// UTF-8; invalid UTF-8 bytes become U+FFFD). A MarkType outside the enum is
// written as 0, so whatever is written reads back.

// A JSON array of shoe objects, in list order.
std::string writeHistories(const std::vector<VaroHistory>& histories);
// The same into `out`, replacing its text and keeping its buffer: writing a
// megabyte list again into the same string touches no fresh memory.
void writeHistories(const std::vector<VaroHistory>& histories, std::string& out);
// One shoe object.
std::string writeHistory(const VaroHistory& history);

// Strict readers of that form: members are matched by name in any order;
// an unknown, missing or repeated member, a flag other than true/false, a
// MarkType other than the integers 0, 1 and 2, or a CreationTime not in the
// exact format is an error; Title and Memo may be any JSON string. Other
// JSON (escapes, whitespace) is accepted. On failure `out` is left as it
// was and *error (if given) says what is wrong and where.
// `readablePastEnd`: see json::Reader::read (a string's spare capacity lets
// the text be read where it is).
bool readHistories(std::string_view text, std::vector<VaroHistory>& out, std::string* error,
                   std::size_t readablePastEnd = 0);
bool readHistory(std::string_view text, VaroHistory& out, std::string* error);

}  // namespace history
