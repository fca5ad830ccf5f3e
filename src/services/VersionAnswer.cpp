/*
 * Turns the server's text into checked values: parse() cuts the body with split(), then reads the
 * pieces by fixed position through value(), which notes a problem for each one it cannot read. The
 * pieces are views into the body, so the body must outlive them, while the values kept in the
 * answer are copies. The version helpers work in sequence: "1.2.3" becomes "123" in withoutDots
 * and 123 in versionNumber.
 */
#include "services/VersionAnswer.h"

#include <charconv>

namespace services {

namespace {

constexpr std::string_view kDelimiters[] = {"<BR>", "<br>"};

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Where the next delimiter starts, and its length; npos when there is none.
std::size_t nextDelimiter(std::string_view body, std::size_t from, std::size_t& length) {
  std::size_t best = std::string_view::npos;
  for (std::string_view d : kDelimiters) {
    const std::size_t at = body.find(d, from);
    // npos is the largest size, so a delimiter that is not found never wins. In "A<br>B<BR>C" the
    // upper-case one is at 6 and the lower-case one at 1, so 1 is kept.
    if (at < best) {
      best = at;
      length = d.size();
    }
  }
  return best;
}

}  // namespace

std::vector<std::string_view> VersionAnswer::split(std::string_view body) {
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  for (;;) {
    std::size_t length = 0;
    const std::size_t at = nextDelimiter(body, from, length);
    if (at == std::string_view::npos) break;
    pieces.push_back(body.substr(from, at - from));
    from = at + length;
  }
  // The rest after the last delimiter is a piece too, so even an empty body gives one empty piece.
  pieces.push_back(body.substr(from));
  return pieces;
}

std::optional<std::string> VersionAnswer::value(const std::vector<std::string_view>& pieces,
                                                std::size_t index, std::string_view key,
                                                std::vector<std::string>& problems) {
  if (index >= pieces.size()) {
    problems.push_back("the answer ends before " + std::string(key));
    return std::nullopt;
  }
  std::string_view piece = trimBlanks(pieces[index]);
  if (!piece.starts_with(key)) {
    problems.push_back("piece " + std::to_string(index) + " is not " + std::string(key));
    return std::nullopt;
  }
  piece.remove_prefix(key.size());
  // A key with nothing after it gives an empty string, not nullopt: the piece was there and no
  // problem is noted.
  return std::string(trimBlanks(piece));
}

VersionAnswer VersionAnswer::parse(std::string_view body) {
  VersionAnswer answer;
  const std::vector<std::string_view> pieces = split(body);
  auto& problems = answer.problems;
  auto now = value(pieces, 0, "VERSION=", problems);
  auto allowLower = value(pieces, 1, "ALLOW_LOWER=", problems);
  // Both pieces are read before this test, so each bad one gets its own problem, but the versions
  // are kept only as a pair.
  if (now && allowLower) answer.versions = Versions{std::move(*now), std::move(*allowLower)};
  answer.maintenance = value(pieces, 2, "SERVER_MAINTENANCE=", problems);
  // A maintenance notice ends the reading without a problem, so empty pages alone do not mean a
  // malformed answer.
  if (!answer.maintenance || !isNo(*answer.maintenance)) return answer;
  constexpr std::string_view kAds[] = {
      "AD_PRIORITY1=", "AD_PRIORITY2=", "AD_PRIORITY3=", "AD_PRIORITY4="};
  // Pieces 3 to 6 are checked for their keys and their values dropped; the first bad one leaves
  // the pages empty.
  for (std::size_t i = 0; i < 4; ++i)
    if (!value(pieces, 3 + i, kAds[i], problems)) return answer;
  auto bonus = value(pieces, 7, "BONUS_PAGE=", problems);
  if (!bonus) return answer;
  auto whatsNew = value(pieces, 8, "WHATS_NEW=", problems);
  if (!whatsNew) return answer;
  answer.pages = Pages{std::move(*bonus), std::move(*whatsNew)};
  return answer;
}

std::string VersionAnswer::withoutDots(std::string_view version) {
  std::string out;
  out.reserve(version.size());
  for (char c : version)
    if (c != '.') out += c;
  return out;
}

std::optional<std::int64_t> VersionAnswer::versionNumber(std::string_view dotless) {
  if (dotless.empty()) return std::nullopt;
  // from_chars would accept a leading minus sign, so digits are checked first.
  for (char c : dotless)
    if (c < '0' || c > '9') return std::nullopt;
  std::int64_t number = 0;
  const auto [end, error] =
      std::from_chars(dotless.data(), dotless.data() + dotless.size(), number);
  // A number above 9223372036854775807 reports an error here instead of wrapping.
  if (error != std::errc() || end != dotless.data() + dotless.size()) return std::nullopt;
  return number;
}

std::string VersionAnswer::shownText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
    // characters below 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
    const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    // Skips the second byte, so the pair C2 85 becomes one space, while C2 A0 is outside the range
    // and is copied unchanged.
    if (c1) ++i;
    out += (c < 0x20 && c != '\n') || c == 0x7F || c1 ? ' ' : text[i];
  }
  return out;
}

bool VersionAnswer::isNo(std::string_view value) {
  return trimBlanks(value) == "NO";
}

}  // namespace services
