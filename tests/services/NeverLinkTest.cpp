// The never-show list: stored as a JSON array of strings under "Neverlink",
// read once, written on each addition; an unreadable value is an empty list.

#include <gtest/gtest.h>

#include <cstdint>

#include <string>
#include <vector>

#include "engine/MemoryKeyValueStore.h"
#include "frame/DefineManager/PrefsKey.h"
#include "services/KelWebController.h"
#include "services/ServiceFixture.h"

using DefineManager::PrefsKey;

using services::KelWebController;

namespace {

// Extends the service fixture with an in-memory store. The list is read when the controller is
// made, so a test that needs stored text puts it in `store` before its first instance() call.
class NeverLinkTest : public ServiceFixture {
 protected:
  // The store is a member, so it exists before this body installs it, and it is uninstalled before
  // it is destroyed.
  NeverLinkTest() { engine::Services::setKeyValueStore(&store); }
  ~NeverLinkTest() override { engine::Services::setKeyValueStore(nullptr); }

  engine::MemoryKeyValueStore store;
};

}  // namespace

TEST_F(NeverLinkTest, AnAbsentListIsEmptyAndALinkIsStoredOnce) {
  KelWebController* links = KelWebController::instance();
  EXPECT_TRUE(links->_arNeverLink.empty());
  EXPECT_FALSE(links->findExistNeverLink("http://a.test/"));
  links->saveNeverLink("http://a.test/");
  // The quotes in this link must be escaped in the stored JSON, or the text would not read back as
  // one string.
  links->saveNeverLink("http://b.test/\"x\"");
  // A repeated link leaves the list as it is: the stored text below has two entries, in the order
  // they were first added.
  links->saveNeverLink("http://a.test/");
  EXPECT_EQ(store.getString(PrefsKey::NeverLink), R"(["http://a.test/","http://b.test/\"x\""])");
  EXPECT_TRUE(links->findExistNeverLink("http://b.test/\"x\""));
  // Exact and case-sensitive.
  EXPECT_FALSE(links->findExistNeverLink("http://A.test/"));
  EXPECT_FALSE(links->findExistNeverLink("http://a.test"));
}

TEST_F(NeverLinkTest, TheStoredListIsReadWhenTheControllerIsMade) {
  store.setString(PrefsKey::NeverLink, R"([ "http://a.test/", "http://\u4e2d.test/" ])");
  KelWebController* links = KelWebController::instance();
  EXPECT_EQ(links->_arNeverLink,
            (std::vector<std::string>{"http://a.test/", "http://\xE4\xB8\xAD.test/"}));
}

TEST_F(NeverLinkTest, AnUnreadableListReadsAsEmptyAndIsLogged) {
  // An unclosed array, other top-level values, elements that are not strings, text after the array
  // and invalid UTF-8. One bad element empties the whole list: "a" is not kept from ["a",null].
  const std::string cases[] = {
      "[",          "{}",         "\"http://a.test/\"", "[1]", R"(["a",null])",
      R"(["a"] x)", "[\"\xFF\"]", "[[\"a\"]]"};
  for (const std::string& value : cases) {
    SCOPED_TRACE(value);
    store.setString(PrefsKey::NeverLink, value);
    KelWebController* links = KelWebController::instance();
    // Counted after instance(), because making the controller reads the list too and could log a
    // line of its own.
    const long before = linesWith("never-show list is unreadable");
    links->loadNeverLink();
    EXPECT_TRUE(links->_arNeverLink.empty());
    EXPECT_EQ(linesWith("never-show list is unreadable"), before + 1);
  }
  // A value that is not text at all (the SQLite store reads a blob the same way).
  for (std::int64_t number : {0, 42}) {
    SCOPED_TRACE(number);
    store.setInt(PrefsKey::NeverLink, number);
    const long before = linesWith("never-show list is unreadable (it is not text)");
    KelWebController::instance()->loadNeverLink();
    EXPECT_TRUE(KelWebController::instance()->_arNeverLink.empty());
    EXPECT_EQ(linesWith("never-show list is unreadable (it is not text)"), before + 1);
  }
  // Empty text is an empty list, not a fault.
  store.setString(PrefsKey::NeverLink, "");
  const long before = linesWith("never-show list is unreadable");
  KelWebController::instance()->loadNeverLink();
  EXPECT_TRUE(KelWebController::instance()->_arNeverLink.empty());
  EXPECT_EQ(linesWith("never-show list is unreadable"), before);
}

TEST_F(NeverLinkTest, WhatIsWrittenReadsBackTheSame) {
  // Covers the empty string, a backslash, control characters, UTF-8 and JSON's own brackets inside
  // a string.
  const std::vector<std::string> links = {"",     "a\\b",         "line\nbreak",
                                          "\x01", "\xE4\xB8\xAD", "http://x.test/?a=1&b=[2]"};
  const auto back = KelWebController::readList(KelWebController::writeList(links), nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, links);
}
