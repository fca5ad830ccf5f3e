#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// The template of the settings popup (POPUP_LIST PL_SETTING): a panel with
// a title, ButtonGoBack and ButtonCancel over a divider, and under "Pages"
// one page per SETTING_STATUS: the main page's rows lead to the sound,
// scoreboard, squeeze and version pages, which hold the on/off buttons,
// the type group, the colour keys and the version captions the popup fills.
engine::GameObject* buildSettingsPopup(engine::World& world);

}  // namespace scenes
