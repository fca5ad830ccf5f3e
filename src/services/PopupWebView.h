#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/Popup/PopupBase.h"
#include "ui/UIWidget.h"

namespace services {

// The page viewer the popup frames. Phones have an inline web view; the
// desktop has none, and opens the page in the system browser instead.
class InlineWebView {
 public:
  virtual ~InlineWebView() = default;
  // The address has been checked to be http or https. False when nothing
  // could show it.
  virtual bool open(const std::string& url) = 0;
  virtual void close() = 0;
};

// The desktop's: the system browser (engine::Services::openUrl). The
// browser is the user's own, so closing leaves it open.
class BrowserWebView final : public InlineWebView {
 public:
  bool open(const std::string& url) override;
  void close() override {}
};

// The popup around a page: the app's title, the page's address and a Done
// key that closes both. Tagged "WEBVIEW", which the scoreboard's back key
// looks for. It is not one of the popup manager's kinds: it is copied from
// its own template and put on the popup stack like any popup.
class PopupWebView : public engine::ComponentOf<PopupWebView, frame::PopupBase> {
 public:
  static constexpr const char* kTag = "WEBVIEW";

  engine::Ref<ui::UILabel> _lbTitle;
  engine::Ref<ui::UILabel> _lbButton;
  engine::Ref<ui::UILabel> _lbAddress;  // shown as given, never as colour tags
  std::string _strUrl;

  // The template the scene builds; empty until it is built.
  static engine::Ref<engine::GameObject>& templateSlot();
  // nullptr: back to the browser.
  static void setInlineWebView(InlineWebView* view);
  static InlineWebView& inlineWebView();

  // Shows the popup over the others and opens the page; nullptr (logged)
  // when there is no template or the address is not http(s).
  static PopupWebView* open(const std::string& url);

  // Closes the page and destroys the popup.
  void closeWebView();

  static void registerOperations(engine::Operations<PopupWebView>& ops);

 protected:
  void onStarted() override;
};

}  // namespace services
