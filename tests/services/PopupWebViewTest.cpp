// The page popup: its title, the address as given, Done closing it and the
// page, the tag the back key looks for, and the desktop's browser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Localization/TextManager.h"
#include "services/PopupWebView.h"
#include "services/VersionFixture.h"

using services::PopupWebView;

namespace {

// Takes every address and reports it as opened, so the popup's desktop path succeeds.
class RecordingOpener final : public engine::UrlOpener {
 public:
  bool openUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class PopupWebViewTest : public VersionFixture {};

}  // namespace

TEST_F(PopupWebViewTest, ShowsTheTitleTheAddressAsGivenAndDoneClosesIt) {
  // The brackets look like label colour markup. With supportEncoding off the label shows them as
  // plain text, so the player sees the real address.
  const std::string url = "http://news.test/[ff0000]red[-]";
  PopupWebView* popup = PopupWebView::open(url);
  ASSERT_TRUE(popup);
  frame();
  EXPECT_EQ(popup->gameObject().tag(), "WEBVIEW");
  EXPECT_EQ(popup->_lbTitle->text, frame::TextManager::Instance()->_strAppTitle);
  EXPECT_EQ(popup->_lbButton->text, frame::TextManager::Instance()->_strDone);
  EXPECT_EQ(popup->_lbAddress->text, url);
  EXPECT_FALSE(popup->_lbAddress->supportEncoding);
  EXPECT_EQ(webView.opened, std::vector<std::string>{url});
  auto* manager = frame::PopupObjectManager::instance();
  EXPECT_TRUE(manager->isPopupDisplaying());

  engine::GameObject* done = popup->gameObject().findChild("Content/Panel/ButtonDone");
  ASSERT_TRUE(done);
  // The click only starts the closing. The frame after it lets the popup leave the world before
  // the tag is looked up.
  ASSERT_TRUE(done->getComponent<ui::UIButton>()->click());
  frame();
  EXPECT_EQ(webView.closed, 1);
  EXPECT_FALSE(world.findWithTag("WEBVIEW"));
  EXPECT_FALSE(manager->isPopupDisplaying());
}

TEST_F(PopupWebViewTest, OnlyWebAddressesOpen) {
  // Local files, scripts, mail links and an empty address are refused before a popup is made or
  // the web view is asked.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.test", ""}) {
    EXPECT_FALSE(PopupWebView::open(url)) << url;
  }
  EXPECT_TRUE(webView.opened.empty());
  EXPECT_FALSE(world.findWithTag("WEBVIEW"));
}

TEST_F(PopupWebViewTest, TheDesktopOpensThePageInTheBrowser) {
  RecordingOpener opener;
  engine::Services::setUrlOpener(&opener);
  // With no inline view set, the popup hands the address to the installed UrlOpener instead.
  services::PopupWebView::setInlineWebView(nullptr);
  ASSERT_TRUE(PopupWebView::open("https://bonus.test/a?b=1"));
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://bonus.test/a?b=1"});
  // The popup stays up while the browser has the page, so it still has to be closed. The message
  // reaches it through its tag, by method name.
  world.findWithTag("WEBVIEW")->sendMessage("closeWebView");
  frame();
  EXPECT_FALSE(world.findWithTag("WEBVIEW"));
  // The opener is local to this test, so the service must let go of it before it is destroyed.
  engine::Services::setUrlOpener(nullptr);
}
