#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// The template of the paper's small menu (POPUP_LIST VARO_MENU): a panel
// titled with the menu's name, four rows New / Open / Share / Settings, each
// a key with its title and a line or two about it, and a close key. The
// labels sit in the popup's _lbPopup in its `labels` order.
engine::GameObject* buildVaroMenuPopup(engine::World& world);

}  // namespace scenes
