#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// The template of the saved-shoe list (PL_GAMEHISTORY): a PopupGameHistory
// of the VARO layout on the shared popup frame. A header with the title, the
// edit/done key and the close key; the delete-all row under it (shown in
// edit mode); the list window, 437 design units high (342 in edit mode), with
// its grid of 98-unit rows. The row template "RowTemplate" (inactive) is a
// button row with "LabelTitle", "LabelDate" and the delete key
// "ButtonDelete", whose drags scroll the list.
engine::GameObject* buildGameHistoryPopup(engine::World& world);

}  // namespace scenes
