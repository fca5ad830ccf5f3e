/*
 * Copies the popup's template onto the popup stack and hands the address to the one view all these
 * popups share, or to the system browser when none is installed. open() checks the address and the
 * template before it creates anything, so either refusal leaves the screen as it was. closeWebView
 * ends both the page and the popup.
 */
#include "services/PopupWebView.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupObjectManager.h"

namespace services {

namespace {

// Not owned: nothing here deletes it, so whoever installs a view keeps it alive until it is
// replaced or set back to null.
InlineWebView* installed = nullptr;

}  // namespace

bool BrowserWebView::open(const std::string& url) {
  return engine::Services::openUrl(url);
}

void PopupWebView::registerOperations(engine::Operations<PopupWebView>& ops) {
  ops.add("closeWebView", &PopupWebView::closeWebView);
}

engine::Ref<engine::GameObject>& PopupWebView::templateSlot() {
  static engine::Ref<engine::GameObject> slot;
  return slot;
}

void PopupWebView::setInlineWebView(InlineWebView* view) {
  installed = view;
}

InlineWebView& PopupWebView::inlineWebView() {
  static BrowserWebView browser;
  return installed ? *installed : browser;
}

PopupWebView* PopupWebView::open(const std::string& url) {
  if (!engine::isWebUrl(url)) {
    engine::Log::warning("a page that is not an http(s) address is not opened");
    return nullptr;
  }
  const engine::GameObject* original = templateSlot().get();
  if (!original) {
    engine::Log::warning("no web view template; the page is not shown");
    return nullptr;
  }
  frame::PopupObjectManager* manager = frame::PopupObjectManager::instance();
  engine::GameObject* object = manager->world().instantiate(*original);
  object->setTag(kTag);
  manager->addPopupInStack(object, true);
  manager->setPositionPopup(object, false);
  manager->setCameradepth(object, false);
  auto* popup = object->getComponent<PopupWebView>();
  if (!popup) {
    engine::Log::warning("the web view template has no PopupWebView");
    manager->world().destroy(object);
    return nullptr;
  }
  popup->_strUrl = url;
  if (popup->_lbAddress) {
    popup->_lbAddress->supportEncoding = false;
    popup->_lbAddress->text = url;
  }
  engine::Log::info("opening the page " + url);
  // A failure is only logged: the popup stays up and is returned, so a non-null result does not
  // mean that the page is visible.
  if (!inlineWebView().open(url)) engine::Log::warning("nothing could open the page " + url);
  return popup;
}

void PopupWebView::onStarted() {
  const frame::TextManager& texts = *frame::TextManager::Instance();
  if (_lbTitle) _lbTitle->text = texts._strAppTitle;
  if (_lbButton) _lbButton->text = texts._strDone;
}

void PopupWebView::closeWebView() {
  // A popup already destroyed returns here, before it can close the shared view a second time.
  if (gameObject().isDestroyed()) return;
  inlineWebView().close();
  world().destroy(&gameObject());
}

}  // namespace services
