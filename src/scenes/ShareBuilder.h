#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// The template of the share popup (POPUP_LIST Share): a panel titled
// "Share" with the keys ButtonFacebook, ButtonTwitter, ButtonMessage and
// ButtonEmail in two rows and ButtonCancel below them; every key's hit area
// is in the popup's _collButtons.
engine::GameObject* buildSharePopup(engine::World& world);

}  // namespace scenes
