#include "services/UrlList.h"

namespace services {

namespace {

std::string& commonUrl() {
  static std::string url = UrlList::DefaultCommonURL;
  return url;
}

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

const std::string& UrlList::CommonURL() {
  return commonUrl();
}

void UrlList::setCommonURL(std::string_view url) {
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  commonUrl() = std::string(url);
}

std::string escapeUrlQuery(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace services
