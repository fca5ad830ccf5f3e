// The version check against a scripted server: the request line, each
// alert, the maintenance notice, the pages, failed and malformed answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame/DefineManager/PrefsKey.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/TextManager.h"
#include "services/KelWebController.h"
#include "services/UrlList.h"
#include "services/VersionAnswer.h"
#include "services/VersionFixture.h"

using DefineManager::PrefsKey;

using services::CommonConnect;
using services::KelWebController;
using services::VersionAnswer;
using OA = frame::PopupAlert::OBJECT_ALERT;

namespace {

// Expected texts are looked up by key at run time, so rewording a translation does not break these
// tests.
std::string text(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

// GoogleTest builds a new fixture object for each test, so the scripts, recorders and stored keys
// start fresh. Singletons such as the client, the popup manager and KelWebController are reached
// through instance() and are not part of that object.
class VersionCheckTest : public VersionFixture {};

}  // namespace

TEST(QueryEscape, EscapesEveryByteButTheUnreservedOnes) {
  // Input and output are std::string rather than char pointers because one case holds a NUL byte:
  // its length of 3 is passed explicitly, or the text would end before the first byte.
  const struct {
    std::string in, out;
  } cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b&c=d?e#f/g+h%", "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh%25"},
      {"\xE4\xB8\xAD", "%E4%B8%AD"},  // UTF-8 bytes one by one
      {std::string("\0\r\n", 3), "%00%0D%0A"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::percentEncode(c.in), c.out) << c.in;
}

TEST_F(VersionCheckTest, TheRequestLineCarriesEveryValueEscapedInItsOrder) {
  // These overwrite the plain values stored by the fixture's constructor. Each holds characters
  // with a meaning in a query; unescaped, the language would add a second os parameter and the #
  // in the udid would cut the line short.
  store.setString(PrefsKey::DeviceToken, "tok en&x=1");
  store.setString(PrefsKey::Udid, "id/#?");
  store.setString(PrefsKey::LanguageCode, "zh-CN&os=ios");
  check(answer("2021.2.0", "2021.1.0"));
  ASSERT_EQ(http.urls.size(), 1u);
  // The whole line is compared, so the order of the parameters and the & right after the ? count
  // too.
  EXPECT_EQ(http.urls[0],
            "http://version.test/api/get_version.asp?&device_token=tok%20en%26x%3D1"
            "&udid=id%2F%23%3F&version=2021.2.0&whatsnew=YES&os=android&lang=zh-CN%26os%3Dios");
  // The identifiers stay out of the log.
  EXPECT_EQ(linesWith("tok"), 0);
}

// Dots are dropped and the rest compared as numbers. With the app at 202120, an answer of 202130
// is newer: an ALLOW_LOWER of 202130 is above the app and forces the update, while 202110 is below
// it and makes it an offer.
TEST_F(VersionCheckTest, EachVersionPairRaisesItsAlertOrNone) {
  // The app is 2021.2.0.
  const struct {
    const char* version;
    const char* allowLower;
    const char* message;  // key of the expected alert's text; nullptr for none
    bool forced;
  } cases[] = {
      {"2021.2.0", "2021.1.0", nullptr, false},
      {"2021.3.0", "2021.3.0", "LOW_PROTOCOL_VERSION_MSG", true},
      {"2021.3.0", "2021.1.0", "LAST_APP_VERSION_MSG", false},
      {"2021.1.0", "2021.0.0", nullptr, false},
      // The dot-less text as a number: 2021210 > 202120.
      {"2021.2.10", "2021.1.0", "LAST_APP_VERSION_MSG", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    check(answer(c.version, c.allowLower));
    // The server's version is kept without its dots in every case, including those that raise no
    // alert.
    EXPECT_EQ(client()->NowVersion(), VersionAnswer::withoutDots(c.version));
    if (!c.message) {
      EXPECT_TRUE(alerts().empty());
      continue;
    }
    ASSERT_EQ(alerts().size(), 1u);
    frame::PopupAlert& alert = *alerts()[0];
    // Without this check a missing translation could make the next comparison pass with two empty
    // strings.
    ASSERT_FALSE(text(c.message).empty());
    EXPECT_EQ(alert._lbMsg->text, text(c.message));
    EXPECT_EQ(alert._lbTitle->text, frame::TextManager::Instance()->_strAppTitle);
    // The button tells the two alerts apart: a forced update shows the single OK, an offer shows
    // Cancel.
    EXPECT_EQ(alert._goButtons[static_cast<int>(OA::AT_ONLY_OK)]->activeSelf(), c.forced);
    EXPECT_EQ(alert._goButtons[static_cast<int>(OA::AT_CANCEL)]->activeSelf(), !c.forced);
    // An alert left open would make the client drop the next case's offer, so the popups are
    // cleared and a frame is run before going on.
    frame::PopupObjectManager::instance()->clearObjects();
    frame();
  }
  // Showing an alert never quits by itself, not even the forced one; no button was tapped here.
  EXPECT_EQ(control.quits, 0);
}

// The arguments are the app's version, the lowest allowed one, the server's version, then the
// forced and the offered text. A float has 24 significant bits, so near 20 billion its neighbours
// lie 2048 apart and these two versions fall on the same value.
TEST_F(VersionCheckTest, VersionsAreComparedAsWholeNumbersNotFloats) {
  // As floats both are 20210200000: the update would go unnoticed.
  client()->setCheckVersion("20210200001", "1", "20210200002", "ok", "yes-no");
  EXPECT_EQ(alertMessage(), "yes-no");
  frame::PopupObjectManager::instance()->clearObjects();
  frame();
  // The lengths differ on purpose: 2021210 is the larger number, yet compared as text it sorts
  // before 202130, because 1 comes before 3 at the fifth differing place.
  client()->setCheckVersion("202130", "1", "2021210", "ok", "yes-no");
  EXPECT_EQ(alertMessage(), "yes-no");
}

TEST_F(VersionCheckTest, AVersionThatIsNoNumberRaisesNothing) {
  // Signs, letters, an empty text and a leading blank are all refused, as is a run of twenty
  // nines, which exceeds 64 bits. Blanks are refused at this level; the trimming happens earlier,
  // when an answer is read.
  for (const char* bad : {"", "2021a", "-1", "+5", "99999999999999999999", " 1"}) {
    // The bad text stands first as the lowest allowed version, then as the app's own. The server's
    // 202130 is newer in both calls, so with valid numbers an alert would appear; the silence
    // comes from the bad text.
    client()->setCheckVersion("202120", bad, "202130", "ok", "yes-no");
    client()->setCheckVersion(bad, "1", "202130", "ok", "yes-no");
    EXPECT_TRUE(alerts().empty()) << bad;
  }
}

// The desktop has no store: OK opens the download page, and the app goes on
// (a phone's store would update it in place).
TEST_F(VersionCheckTest, TheOffersOkOpensTheDownloadPageAndTheAppGoesOn) {
  check(answer("2021.3.0", "2021.1.0"));
  ASSERT_TRUE(tapAlert(OA::AT_CANCEL));
  frame();
  EXPECT_TRUE(alerts().empty());
  EXPECT_TRUE(browser.opened.empty());
  EXPECT_EQ(control.quits, 0);

  // The tap closed the first offer, so the check is run again to get a new one.
  check(answer("2021.3.0", "2021.1.0"));
  ASSERT_TRUE(tapAlert(OA::AT_OK));
  frame();
  // Comparing the whole list shows that the page was opened exactly once and that the earlier
  // Cancel added nothing.
  EXPECT_EQ(browser.opened, std::vector<std::string>{services::UrlList::AppDesktopDownLoadURL});
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(control.quits, 0);

  // A browser that does not open leaves the app going on, and says so.
  browser.opens = false;
  check(answer("2021.3.0", "2021.1.0"));
  ASSERT_TRUE(tapAlert(OA::AT_OK));
  frame();
  EXPECT_EQ(linesWith("the download page could not be opened"), 1);
  EXPECT_EQ(control.quits, 0);
}

TEST_F(VersionCheckTest, TheForcedUpdateOpensTheDownloadPageAndQuits) {
  check(answer("2021.3.0", "2021.3.0"));
  // The forced alert has no active Cancel button, so tapAlert finds nothing to click and returns
  // false; the user cannot decline.
  EXPECT_FALSE(tapAlert(OA::AT_CANCEL));
  ASSERT_TRUE(tapAlert(OA::AT_ONLY_OK));
  // No frame runs between the tap and these checks: the page is opened and the quit requested
  // within the click itself.
  EXPECT_EQ(browser.opened, std::vector<std::string>{services::UrlList::AppDesktopDownLoadURL});
  EXPECT_EQ(control.quits, 1);
}

TEST_F(VersionCheckTest, AnOpenAlertDropsTheOfferButTheForcedUpdateWaitsForIt) {
  auto* manager = frame::PopupObjectManager::instance();
  // Raises an unrelated alert, standing in for whatever the game already has open when the answer
  // arrives.
  auto other = [&] {
    return manager->createAlertPopup(frame::ALERT_TYPE::AT_ONLY_OK, "t", "other", nullptr,
                                     "clickButton", "clickCancel", false, "", "", true, false);
  };
  engine::GameObject* open = other();
  check(answer("2021.3.0", "2021.1.0"));
  EXPECT_EQ(alertMessage(), "other");
  // Closing the other alert does not bring the offer back: it was dropped, not queued, and another
  // check is needed to see it.
  world.destroy(open);
  settle();
  EXPECT_TRUE(alerts().empty());

  open = other();
  check(answer("2021.3.0", "2021.3.0"));
  EXPECT_EQ(alertMessage(), "other");
  // Unlike the offer, a forced update is remembered while another alert is open and raised in a
  // later frame, once that alert is gone.
  EXPECT_TRUE(client()->isForcedUpdateWaiting());
  world.destroy(open);
  settle();
  EXPECT_EQ(alertMessage(), text("LOW_PROTOCOL_VERSION_MSG"));
}

TEST_F(VersionCheckTest, MaintenanceShowsTheServersTextAsSentAndQuitsOnOk) {
  const std::string notice = "[ff0000]Down[-] until 10:00\nsorry";
  // Both pages are named as well, to show that maintenance keeps them from opening.
  check(answer("2021.2.0", "2021.1.0", notice, "http://bonus.test/", "http://new.test/"));
  ASSERT_EQ(alerts().size(), 1u);
  const frame::PopupAlert& alert = *alerts()[0];
  EXPECT_EQ(alert._lbMsg->text, notice);
  // With encoding off, the label shows the bracketed colour codes as plain characters instead of
  // acting on them.
  EXPECT_FALSE(alert._lbMsg->supportEncoding);
  EXPECT_TRUE(webView.opened.empty());
  ASSERT_TRUE(tapAlert(OA::AT_ONLY_OK));
  EXPECT_EQ(control.quits, 1);
}

TEST_F(VersionCheckTest, OnlyNoBetweenBlanksIsNoMaintenance) {
  // After trimming, the value must be exactly NO in capitals. Everything else counts as
  // maintenance, even an empty value or a lower-case no, and is shown as the notice.
  const struct {
    const char* value;
    bool maintenance;
  } cases[] = {{"NO", false},  {"NO\r\n", false}, {"\nNO\r", false}, {"no", true}, {" NO", false},
               {"NO ", false}, {"\tNO\t", false}, {"N O", true},     {"", true},   {"NO.", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    check(answer("2021.2.0", "2021.1.0", c.value));
    EXPECT_EQ(alerts().size(), c.maintenance ? 1u : 0u);
    frame::PopupObjectManager::instance()->clearObjects();
    frame();
  }
}

// Blanks around a value are the server's slips, not part of it.
TEST_F(VersionCheckTest, BlanksAroundTheVersionsAreTrimmed) {
  const struct {
    const char* version;
    const char* allowLower;
    const char* message;
  } cases[] = {
      {"2021.3.0 ", "2021.1.0", "LAST_APP_VERSION_MSG"},
      {" 2021.3.0\t", "2021.1.0\r\n", "LAST_APP_VERSION_MSG"},
      {"2021.3.0", " 2021.3.0 ", "LOW_PROTOCOL_VERSION_MSG"},
      {"2021.3 .0", "2021.1.0", nullptr},  // a blank inside is no version
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    check(answer(c.version, c.allowLower));
    // alertMessage gives an empty string when no alert is open, so the case without a message is
    // covered by the same comparison.
    EXPECT_EQ(alertMessage(), c.message ? text(c.message) : "");
    frame::PopupObjectManager::instance()->clearObjects();
    frame();
  }
}

TEST_F(VersionCheckTest, ControlCharactersInTheNoticeShowAsSpaces) {
  // The first text needs its length of 16 because of the NUL inside. In the last one the two bytes
  // of NEL become a single space, which after the blank already there makes two.
  const struct {
    std::string sent, shown;
  } cases[] = {
      {std::string("Down\0until 10:00", 16), "Down until 10:00"},
      {"Down\tuntil\x1b[0m 10\x7f:00", "Down until [0m 10 :00"},
      {"Down\r\nuntil 10:00", "Down \nuntil 10:00"},                    // the line break stays
      {"Down \xc2\x85until \xe4\xb8\xad", "Down  until \xe4\xb8\xad"},  // C1 NEL; UTF-8 kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    check(answer("2021.2.0", "2021.1.0", c.sent));
    EXPECT_EQ(alertMessage(), c.shown);
    frame::PopupObjectManager::instance()->clearObjects();
    frame();
  }
}

TEST_F(VersionCheckTest, MaintenanceIsShownOverAnOpenAlertAndDespiteBadVersions) {
  // Neither version is a number and the pages are absent, yet the notice is shown: maintenance
  // does not depend on the other pieces being right.
  check("VERSION=x.y<BR>ALLOW_LOWER=<BR>SERVER_MAINTENANCE=Down");
  EXPECT_EQ(alertMessage(), "Down");
  check("ALLOW_LOWER=1<BR>VERSION=1<BR>SERVER_MAINTENANCE=Down again");
  // The first notice was not closed, so the second lies on top of it; unlike an offer, it neither
  // drops nor waits.
  EXPECT_EQ(alerts().size(), 2u);
  EXPECT_GE(linesWith("version answer"), 2);
}

// The what's-new page goes before the bonus page. If it is NO, not a web address or on the
// never-show list, the bonus page gets its turn.
TEST_F(VersionCheckTest, ThePagesOpenOneAtMostAndNeverOneOnTheList) {
  const std::string news = "https://news.test/whatsnew?id=1";
  const std::string bonus = "http://bonus.test/";
  const struct {
    std::string bonus, whatsNew;
    bool newsListed;
    std::string opened;  // "" for none
  } cases[] = {
      {"NO", "NO", false, ""},
      {bonus, "NO", false, bonus},
      {"NO", news, false, news},
      {bonus, news, false, news},
      {"NO", news, true, ""},
      {bonus, news, true, bonus},
      {"NO\r\n", news + "\r\n", false, news},
      // Only web addresses are opened; anything else counts as NO.
      {"javascript:alert(1)", "file:///etc/passwd", false, ""},
      {bonus, "intent://x#Intent;end", false, bonus},
      {"http://a b/", "NO", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bonus + " / " + c.whatsNew);
    // The list belongs to a singleton and would carry over from the previous case.
    KelWebController::instance()->_arNeverLink.clear();
    if (c.newsListed) KelWebController::instance()->saveNeverLink(news);
    webView.opened.clear();
    check(answer("2021.2.0", "2021.1.0", "NO", c.bonus, c.whatsNew));
    EXPECT_TRUE(alerts().empty());
    if (c.opened.empty()) {
      EXPECT_TRUE(webView.opened.empty());
      EXPECT_FALSE(world.findWithTag("WEBVIEW"));
      continue;
    }
    ASSERT_EQ(webView.opened.size(), 1u);
    EXPECT_EQ(webView.opened[0], c.opened);
    engine::GameObject* page = world.findWithTag("WEBVIEW");
    ASSERT_TRUE(page);
    // The page must be closed and gone before the next case, which looks for the object by the
    // same tag.
    EXPECT_TRUE(page->sendMessage("closeWebView"));
    frame();
    EXPECT_FALSE(world.findWithTag("WEBVIEW"));
  }
}

TEST_F(VersionCheckTest, AFailedRequestChangesNothing) {
  for (long status : {500L, 404L}) {
    // The body would raise the maintenance notice if it were read, so the silence shows that an
    // error status discards it.
    check(answer("2021.3.0", "2021.3.0", "Down", "http://b.test/", "http://n.test/"), status);
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(webView.opened.empty());
    EXPECT_FALSE(client()->isChecking());
  }
  // A closed port: the client refuses at once.
  client()->requestGetVersion();
  settle();
  EXPECT_TRUE(alerts().empty());
  EXPECT_FALSE(client()->isChecking());
  // Two scripted statuses and one refusal make three requests; each one is sent and logged as
  // failed, with no retry.
  EXPECT_EQ(http.urls.size(), 3u);
  EXPECT_EQ(linesWith("the version check failed"), 3);
}

TEST_F(VersionCheckTest, ARequestThatNeverEndsIsGivenUpAndTheNextOneRuns) {
  // A poll count of -1 means the request never finishes on its own; it ends only when the client
  // cancels it.
  http.answer("/api/get_version.asp", {200, answer("2021.3.0", "2021.1.0"), "", -1});
  client()->requestGetVersion();
  client()->requestGetVersion();  // one at a time
  EXPECT_EQ(http.urls.size(), 1u);
  // Real time moves on by 20 seconds in four steps while the frames add up to 0.04, so it is the
  // real clock that brings the deadline.
  for (int i = 0; i < 4; ++i) {
    http.poll();
    realTime.now += 5;
    world.step(0.01f);
  }
  EXPECT_TRUE(http.requests[0]->cancelled());
  EXPECT_FALSE(client()->isChecking());
  EXPECT_TRUE(alerts().empty());
  check(answer("2021.3.0", "2021.1.0"));
  EXPECT_EQ(http.urls.size(), 2u);
  EXPECT_EQ(alertMessage(), text("LAST_APP_VERSION_MSG"));
}

// Frames that take no real time (a headless run) do not bring the deadline on.
TEST_F(VersionCheckTest, TheDeadlineRunsOnRealTimeNotOnTheFrames) {
  // The loop below makes 199 polls, so the answer arrives on the 200th, the first one made by
  // settle.
  http.answer("/api/get_version.asp", {200, answer("2021.3.0", "2021.1.0"), "", 200});
  client()->requestGetVersion();
  for (int i = 0; i < 199; ++i) {
    http.poll();
    world.step(1);  // 199 frame-seconds, well past the deadline
  }
  // Half a second before the deadline an answer is still accepted.
  realTime.now = CommonConnect::kRequestDeadline - 0.5;
  settle();
  EXPECT_FALSE(http.requests[0]->cancelled());
  EXPECT_EQ(alertMessage(), text("LAST_APP_VERSION_MSG"));
}

TEST_F(VersionCheckTest, AShortOrReorderedAnswerStopsWhereItGoesWrong) {
  const std::string news = "http://news.test/";
  // The answer names a page, so reading on past the misplaced piece would show up as an opened
  // page.
  std::string reordered = answer("2021.2.0", "2021.1.0", "NO", "NO", news);
  // 12 is the length of the piece's name; the value after it stays, and AD_PRIORITY2 now appears
  // twice.
  reordered.replace(reordered.find("AD_PRIORITY1"), 12, "AD_PRIORITY2");
  const std::string cases[] = {
      "",
      "VERSION=2021.3.0",
      "VERSION=2021.2.0<BR>ALLOW_LOWER=2021.1.0<BR>SERVER_MAINTENANCE=NO<BR>AD_PRIORITY1=1",
      reordered,
      // The what's-new piece is missing: nothing opens.
      "VERSION=2021.2.0<BR>ALLOW_LOWER=2021.1.0<BR>SERVER_MAINTENANCE=NO<BR>AD_PRIORITY1=<BR>"
      "AD_PRIORITY2=<BR>AD_PRIORITY3=<BR>AD_PRIORITY4=<BR>BONUS_PAGE=http://bonus.test/",
      "<html>Internal error</html>",
  };
  for (const std::string& body : cases) {
    SCOPED_TRACE(body);
    // The log is not emptied between cases, so each one must add to the count found before it.
    const long before = linesWith("version answer");
    check(body);
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(webView.opened.empty());
    EXPECT_GT(linesWith("version answer"), before);
  }
}

TEST_F(VersionCheckTest, TheWhatsNewRequestOpensThePageItsAnswerNames) {
  check(answer("2021.2.0", "2021.1.0", "NO", "NO", "http://news.test/feed?a=1"));
  ASSERT_EQ(client()->WhatsnewURL(), "http://news.test/feed?a=1");
  ASSERT_TRUE(world.findWithTag("WEBVIEW"));
  // The version check has already opened this page; it is closed and the record cleared so that
  // what follows is due to requestWhatsNew alone.
  world.findWithTag("WEBVIEW")->sendMessage("closeWebView");
  frame();
  webView.opened.clear();

  // Scripts are found by path without the query, so /feed also serves the address ending in ?a=1.
  http.answer("/feed", {200, "WHATS_NEW=https://news.test/2021<BR>"});
  client()->requestWhatsNew();
  settle();
  EXPECT_EQ(http.urls.back(), "http://news.test/feed?a=1");
  ASSERT_EQ(webView.opened.size(), 1u);
  EXPECT_EQ(webView.opened[0], "https://news.test/2021");
}

TEST_F(VersionCheckTest, ThePasswordRequestIsEscapedAndNeverLogged) {
  http.answer("/api/send_email.asp", {200, "OK<BR>"});
  client()->requestInitPassword("p&ss word=1", "me+you@mail.test");
  settle();
  ASSERT_EQ(http.urls.size(), 1u);
  EXPECT_EQ(http.urls[0],
            "http://version.test/api/send_email.asp?email=me%2Byou%40mail.test"
            "&passwd=p%26ss%20word%3D1");
  // The raw password, its escaped form and the request's path are each looked for, so logging the
  // address itself would fail here too.
  EXPECT_EQ(linesWith("p&ss"), 0);
  EXPECT_EQ(linesWith("p%26ss"), 0);
  EXPECT_EQ(linesWith("send_email"), 0);
}

TEST_F(VersionCheckTest, NoServerNoRequest) {
  // The address is shared by all tests; the fixture's destructor sets it back to the default.
  services::UrlList::setCommonURL("");
  client()->requestGetVersion();
  EXPECT_TRUE(http.urls.empty());
  EXPECT_EQ(linesWith("no version server is configured"), 1);
}

// A screenshot and a settle step wait for an answer still to come: the
// client is busy with another thread's work until the answer has been handled.
TEST_F(VersionCheckTest, AnAnswerStillToComeKeepsTheWorldWaitingForIt) {
  http.answer("/api/get_version.asp", {200, answer("2021.3.0", "2021.1.0"), "", /*polls*/ 3});
  client()->requestGetVersion();
  // One poll leaves two of the three to go. The next settle brings the answer on its second poll
  // and has a frame to spare for handling it.
  settle(1);
  EXPECT_TRUE(world.waitingForAnotherThread());
  EXPECT_TRUE(world.busy());
  settle(3);
  EXPECT_FALSE(world.waitingForAnotherThread());
  EXPECT_EQ(alertMessage(), text("LAST_APP_VERSION_MSG"));
}
