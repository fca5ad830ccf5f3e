/*
 * Keeps the version server's base address in one function-local static, which setCommonURL
 * replaces for all later readers.
 */
#include "services/UrlList.h"

namespace services {

namespace {

std::string& commonUrl() {
  static std::string url = UrlList::DefaultCommonURL;
  return url;
}

}  // namespace

const std::string& UrlList::CommonURL() {
  return commonUrl();
}

void UrlList::setCommonURL(std::string_view url) {
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  commonUrl() = std::string(url);
}

}  // namespace services
