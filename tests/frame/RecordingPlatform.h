#pragma once

// Platform doubles that record what the system asks of them and say yes.

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace fakes {

struct Mail {
  std::string address, subject, body;
  bool operator==(const Mail&) const = default;
};

class RecordingMail final : public engine::MailComposer {
 public:
  bool compose(const std::string& address, const std::string& subject,
               const std::string& body) override {
    mails.push_back({address, subject, body});
    return true;
  }
  std::vector<Mail> mails;
};

class RecordingBrowser final : public engine::UrlOpener {
 public:
  bool openUrl(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
  std::vector<std::string> urls;
};

}  // namespace fakes
