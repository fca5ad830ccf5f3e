// The desktop's mail link: what goes into it, and which addresses are refused
// before anything is opened.

#include "platform/sdl/SdlMailComposer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Services.h"

// Encoding goes byte by byte: the three-byte UTF-8 character gives %E9%97%AE, while the unreserved
// "-._~" passes through unchanged. In the body a lone LF, a CRLF pair and a lone CR each become
// one %0D%0A; in the subject CR and LF turn into a space apiece, so "Two\r\nlines" holds two %20.
TEST(SdlMailComposer, SubjectAndBodyArePercentEncodedWithCrlfLineBreaksInTheBody) {
  const struct {
    const char* subject;
    const char* body;
    const char* expected;
  } cases[] = {
      {"Inquiry", "", "mailto:support@example.com?subject=Inquiry&body="},
      {"a b&c=d?e#f", "100%+/",
       "mailto:support@example.com?subject=a%20b%26c%3Dd%3Fe%23f&body=100%25%2B%2F"},
      {"Two\r\nlines", "one\ntwo\r\nthree\rfour",
       "mailto:support@example.com?subject=Two%20%20lines&body=one%0D%0Atwo%0D%0Athree%0D%0Afour"},
      {"\xE9\x97\xAE", "-._~", "mailto:support@example.com?subject=%E9%97%AE&body=-._~"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(platform::mailtoUrl("support@example.com", c.subject, c.body), c.expected);
  }
}

TEST(SdlMailComposer, OnlyPlainAddressesMakeALink) {
  const struct {
    const char* address;
    bool plain;
  } cases[] = {
      {"support@example.com", true},
      {"first.last+tag@mail.example.co.uk", true},
      {"a_b-c@x-y.example", true},
      {"", false},
      {"support", false},
      {"@example.com", false},
      {"support@", false},
      {"support@localhost", false},
      {"a@b@example.com", false},
      {"support@example.com?cc=victim@example.com", false},
      {"support@example.com&body=x", false},
      {"sup port@example.com", false},
      {"support@example.com\r\nBcc: x@example.com", false},
      {"support%40example.com", false},
      {".support@example.com", false},
      {"sup..port@example.com", false},
      {"support@-example.com", false},
      {"support@example..com", false},
      {"caf\xC3\xA9@example.com", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(engine::isPlainEmailAddress(c.address), c.plain);
    // An empty string is how mailtoUrl() reports a refusal, and it must agree with
    // isPlainEmailAddress() on each row. The address goes into the link unencoded, so a "?" or "&"
    // in it would start further mail fields.
    EXPECT_EQ(platform::mailtoUrl(c.address, "s", "b").empty(), !c.plain);
  }
}

namespace {
class RecordingMail final : public engine::MailComposer {
 public:
  // Reports success whatever it is given, so a false from composeMail() cannot have come from
  // here.
  bool compose(const std::string& address, const std::string&, const std::string&) override {
    addresses.push_back(address);
    return true;
  }
  std::vector<std::string> addresses;
};
}  // namespace

TEST(SdlMailComposer, TheServiceRefusesAnOddAddressBeforeAnyComposerSeesIt) {
  RecordingMail mail;
  engine::Services::setMailComposer(&mail);
  std::vector<std::string> logged;
  auto previous = engine::Log::setSink(
      [&](engine::LogLevel, std::string_view message) { logged.emplace_back(message); });
  EXPECT_FALSE(engine::Services::composeMail("x@example.com?bcc=y@example.com", "s", "b"));
  EXPECT_TRUE(engine::Services::composeMail("x@example.com", "s", "b"));
  // The sink refers to the local vector and the service holds a pointer to the local composer, so
  // both are put back before the test returns. The last call below therefore adds nothing to the
  // logged count.
  engine::Log::setSink(previous);
  engine::Services::setMailComposer(nullptr);
  EXPECT_EQ(mail.addresses, std::vector<std::string>{"x@example.com"});
  // Only the refused address leaves a message; the accepted one is passed on silently.
  EXPECT_EQ(logged.size(), 1u);
  EXPECT_FALSE(engine::Services::composeMail("x@example.com", "s", "b")) << "no composer installed";
}
