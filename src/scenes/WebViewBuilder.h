#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// The template of the page popup (services::PopupWebView): the app's title,
// the page's address (shown as given) and a Done key that closes it. Not a
// kind of the popup manager: PopupWebView copies it itself.
engine::GameObject* buildWebViewPopup(engine::World& world);

// Builds the template and hands it to PopupWebView, in place of the one
// built before (a scene is built anew on each load).
void installWebViewPopup(engine::World& world);

}  // namespace scenes
