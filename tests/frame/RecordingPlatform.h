#pragma once

// Platform doubles that record what the system asks of them and say yes
// (or, with `opens` false, that nothing could open it).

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
    return opens;
  }
  std::vector<Mail> mails;
  bool opens = true;
};

class RecordingBrowser final : public engine::UrlOpener {
 public:
  bool openUrl(const std::string& url) override {
    urls.push_back(url);
    return opens;
  }
  std::vector<std::string> urls;
  bool opens = true;
};

}  // namespace fakes
