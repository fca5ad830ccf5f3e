/*
 * Creates popups from templates and keeps the open ones in _arPopups, a stack whose last entry is
 * the top. A new popup first quiets the current top, is then pushed, and takes its place and
 * camera depth from the stack's new size. When a popup leaves through peekNextPopupInStack, the
 * one now on top gets its input and camera back. The alert creators add text and button operations
 * to what createPopup returns, and closeTopPopup closes by clicking a button of the top popup.
 */
#include "frame/Popup/PopupObjectManager.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/EnumName.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupAlertAds.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"

namespace frame {

// Registers this manager for existing() and keeps its object alive when scenes change.
void PopupObjectManager::init() {
  _registered = this;
  world().keepAcrossLoads(gameObject());
}

// Prefers the registered manager, unless its object is destroyed; then it searches the current
// world. The result of the search isn't registered, so each such call searches again. Null when
// there is no world or no manager in it.
PopupObjectManager* PopupObjectManager::existing() {
  if (_registered && !_registered->gameObject().isDestroyed()) return _registered.get();
  engine::World* world = engine::World::currentOrNull();
  return world ? world->findObjectOfType<PopupObjectManager>() : nullptr;
}

// False both for a kind beyond the list and for an empty slot, the two cases in which createPopup
// returns null.
bool PopupObjectManager::hasTemplate(POPUP_LIST kind) const {
  const auto index = static_cast<std::size_t>(kind);
  return index < _arPopupList.size() && _arPopupList[index];
}

engine::GameObject* PopupObjectManager::createPopup(POPUP_LIST kind, bool onlyOne,
                                                    bool aboutPurchase) {
  const auto index = static_cast<std::size_t>(kind);
  const engine::GameObject* original =
      index < _arPopupList.size() ? _arPopupList[index].get() : nullptr;
  if (!original) {
    engine::Log::warning("no popup template for " + std::string(engine::enumName(kind)));
    return nullptr;
  }
  engine::GameObject* popup = world().instantiate(*original);
  // Pushing comes before the next two calls because both count the new popup: the first one open
  // gets level 1, the second level 2.
  addPopupInStack(popup, onlyOne);
  setPositionPopup(popup, aboutPurchase);
  setCameradepth(popup, aboutPurchase);
  return popup;
}

// Null means that there is no template. A template without a PopupAlert still yields a popup,
// already on the stack, but its texts and buttons stay as the template has them.
engine::GameObject* PopupObjectManager::createAlertPopup(
    ALERT_TYPE type, const std::string& title, const std::string& msg, engine::GameObject* target,
    const std::string& functionOK, const std::string& functionCancel, bool positioning,
    const std::string& okButtonName, const std::string& cancelButtonName, bool onlyOne,
    bool aboutPurchase) {
  engine::GameObject* popup = createPopup(POPUP_LIST::PL_ALERT, onlyOne, aboutPurchase);
  if (!popup) return nullptr;
  if (auto* alert = popup->getComponent<PopupAlert>())
    alert->setPopupType(type, title, msg, target, functionOK, functionCancel, positioning,
                        okButtonName, cancelButtonName);
  else
    engine::Log::warning("the alert template has no PopupAlert");
  return popup;
}

// The null target makes the popup its own receiver, so its OK button runs PopupAlert::clickButton
// and closes it. The empty names give the text table's captions.
engine::GameObject* PopupObjectManager::createNoticeAlert(const std::string& title,
                                                          const std::string& msg) {
  engine::GameObject* popup = createAlertPopup(ALERT_TYPE::AT_ONLY_OK, title, msg, nullptr,
                                               "clickButton", "clickCancel", false, "", "", true,
                                               false);
  if (auto* alert = popup ? popup->getComponent<PopupAlert>() : nullptr)
    if (ui::UILabel* label = alert->_lbMsg.get()) label->supportEncoding = false;
  return popup;
}

engine::GameObject* PopupObjectManager::createAlertAdsPopup(
    const std::string& msg, engine::GameObject* target, const std::string& functionOK,
    const std::string& functionCancel, bool positioning, const std::string& okButtonName,
    const std::string& cancelButtonName, bool onlyOne, bool aboutPurchase) {
  engine::GameObject* popup = createPopup(POPUP_LIST::PL_ALERTADS, onlyOne, aboutPurchase);
  if (!popup) return nullptr;
  if (auto* alert = popup->getComponent<PopupAlertAds>())
    alert->setPopupType(msg, target, functionOK, functionCancel, positioning, okButtonName,
                        cancelButtonName);
  else
    engine::Log::warning("the advertisement alert template has no PopupAlertAds");
  return popup;
}

// The old top must be quieted before the push, while peekObject still returns it. With onlyOne it
// loses input and camera, otherwise only the input.
void PopupObjectManager::addPopupInStack(engine::GameObject* popup, bool onlyOne) {
  if (engine::GameObject* top = peekObject()) {
    if (onlyOne)
      activeSetting(top, false);
    else
      setEventCamera(top, false);  // stays visible under the new one
  }
  pushObject(popup);
}

// The popup may lie anywhere in the stack. If it was under others, the top is already on and
// activeSetting changes nothing; if it was the top, the one below is switched on again, whether it
// had lost its camera or only its input.
void PopupObjectManager::peekNextPopupInStack(engine::GameObject* popup) {
  if (_arPopups.empty()) return;
  removeObject(popup);
  if (engine::GameObject* top = peekObject()) activeSetting(top, true);
}

void PopupObjectManager::setEventCamera(engine::GameObject* popup, bool on) {
  // The state is set only when it differs, so repeated calls don't switch a component that is
  // already right.
  if (auto* input = popup->getComponentInChildren<ui::UICameraInput>();
      input && input->enabled() != on)
    input->setEnabled(on);
}

void PopupObjectManager::activeSetting(engine::GameObject* popup, bool on) {
  if (!popup) return;
  setEventCamera(popup, on);
  if (auto* camera = popup->getComponentInChildren<engine::Camera>();
      camera && camera->enabled() != on)
    camera->setEnabled(on);
}

// Replaces x and keeps y and z. Each level stands kPopupSpacing further along, so popups open
// together lie side by side in the world: the second at twice the spacing.
void PopupObjectManager::setPositionPopup(engine::GameObject* popup, bool) {
  if (_arPopups.empty()) return;
  glm::vec3 position = popup->transform().position();
  position.x = static_cast<float>(kPopupSpacing * static_cast<int>(_arPopups.size()));
  popup->transform().setPosition(position);
}

// Adds to the depth that each camera has from the template, so several cameras in one popup keep
// their order among themselves. A camera of depth 10 becomes 11 in the first popup and 12 in the
// second.
void PopupObjectManager::setCameradepth(engine::GameObject* popup, bool) {
  const auto levels = static_cast<float>(_arPopups.size());
  for (engine::Camera* camera : popup->getComponentsInChildren<engine::Camera>())
    camera->depth += levels;
}

void PopupObjectManager::pushObject(engine::GameObject* popup) {
  _arPopups.emplace_back(popup);
}

// Only takes the entry off: the popup isn't destroyed, and the one below isn't switched on as in
// peekNextPopupInStack.
engine::GameObject* PopupObjectManager::popObject() {
  if (_arPopups.empty()) return nullptr;
  engine::GameObject* top = _arPopups.back().get();
  _arPopups.pop_back();
  return top;
}

engine::GameObject* PopupObjectManager::peekObject() const {
  return _arPopups.empty() ? nullptr : _arPopups.back().get();
}

// A null or a popup that isn't on the stack changes nothing.
void PopupObjectManager::removeObject(engine::GameObject* popup) {
  if (!popup) return;
  auto it = std::find_if(_arPopups.begin(), _arPopups.end(),
                         [popup](const engine::Ref<engine::GameObject>& p) { return p == popup; });
  if (it != _arPopups.end()) _arPopups.erase(it);
}

// The index counts from the bottom and is clamped: with three entries, -1 inserts at 0 and 9 at 3,
// on top. Inputs and cameras stay as they are.
void PopupObjectManager::insertPopupAtIndex(int index, engine::GameObject* popup) {
  const int at = std::clamp(index, 0, static_cast<int>(_arPopups.size()));
  _arPopups.insert(_arPopups.begin() + at, engine::Ref<engine::GameObject>(popup));
}

namespace {
// The first key of that name under `object` that shows, depth first.
ui::UIButton* shownKey(engine::GameObject& object, std::string_view name) {
  for (engine::Transform* child : object.transform().children()) {
    engine::GameObject& c = child->gameObject();
    // An inactive child hides its whole subtree, so nothing below it is searched.
    if (!c.activeSelf()) continue;
    // A match without an enabled button doesn't end the search; it goes on among the match's
    // children and then its siblings.
    if (c.name() == name)
      if (auto* button = c.getComponent<ui::UIButton>(); button && button->isEnabled) return button;
    if (ui::UIButton* found = shownKey(c, name)) return found;
  }
  return nullptr;
}
}  // namespace

// The order of kCloseKeys decides before the place in the tree: a button of an earlier name wins
// over one of a later name, however deep it lies. The first one found ends the search, and what
// its click returns is the result. False also when no popup is open or the top has no such button.
bool PopupObjectManager::closeTopPopup() {
  engine::GameObject* top = peekObject();
  if (!top) return false;
  for (const char* name : kCloseKeys)
    if (ui::UIButton* key = shownKey(*top, name)) return key->click();
  return false;
}

void PopupObjectManager::clearObjects() {
  for (const auto& popup : _arPopups)
    if (popup) world().destroy(popup.get());
  // With the stack empty, a later peekNextPopupInStack returns at once and switches nothing on.
  _arPopups.clear();
}

// The routine holds its own Ref through the five seconds and tests it afterwards, as the popup may
// have been closed by then. It deactivates the popup and leaves the stack alone.
engine::Routine PopupObjectManager::autodestroyPopup(engine::Ref<engine::GameObject> popup) {
  co_yield engine::WaitForSeconds{5.0f};
  if (popup) popup->setActive(false);
}

void PopupObjectManager::saveDevicetoken(const std::string& token) {
  engine::Services::keyValueStore().setString(DefineManager::PrefsKey::DeviceToken, token);
}

}  // namespace frame
