#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace history {
class PopupScoreBoard;
}

namespace scenes {

// Builds the saved-shoe viewer half "LoadHistoryUI" under `uiRoot` (the root
// of pixels): its "Camera" (off until the list opens a shoe) and its panel
// in the room left of the main menu, placed as the live half's is: the
// title and memo fields "Input Title" and "Input Memo", the date and the
// key "Button Share". Every object is on the viewer's layer. The viewer is
// added last, once the widgets it refers to exist.
history::PopupScoreBoard* buildHistoryViewer(engine::World& world, engine::Transform& uiRoot);

}  // namespace scenes
