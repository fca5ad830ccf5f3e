#pragma once

#include "frame/Popup/PopupObjectManager.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Builds the popup templates and hands them to their managers: the popup
// manager's list (one entry per POPUP_LIST value; the alert, the
// advertisement offer and the settings popup are built, the other kinds stay
// empty) and the busy indicator "PopupLoading" of the loading manager.
// Each template is a root with a UIRoot, a "Camera" of its own that takes the
// taps, and its content laid out on the 960 x 640 design screen over a dim
// backdrop that keeps taps from falling through. Building again replaces
// the templates.
void buildPopupTemplates(engine::World& world);

// Opens a popup of the kind as the app would, with sample texts for the
// alerts (an AT_OK_CANCEL alert that closes itself); the settings popup on
// the manager's SettingPopupStatus page. nullptr for a kind without a
// template.
engine::GameObject* openPopupForPreview(engine::World& world, frame::POPUP_LIST kind);

}  // namespace scenes
