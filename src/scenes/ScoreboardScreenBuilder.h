#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace roads {
class BaccaratMarkingCard;
}

namespace scoreboard {
class DriveMarkingCard;
}

namespace scenes {

// The room below the Expert paper, in design units (the screen's pixels over
// Ratio::ResizeScale()); the entry controls are laid out to fill it.
struct ScreenRoom {
  float width;
  float height;
};
ScreenRoom screenRoom();

// The main menu stands in a block at the right end of the room, on the
// paper's side of the scene, so that it stays while the live controls give
// way to the saved-shoe viewer; those two take the room to its left.
inline constexpr float kMainMenuWidth = 112;
inline constexpr float kMainMenuGap = 8;
// The room left of the main menu, and how far its centre stands left of the
// room's centre (design units).
ScreenRoom controlsRoom();
float controlsOffsetX();
// The main menu's block: centre (from the room's centre) and size, design units.
glm::vec4 mainMenuBlock();
// The room's centre in the pixels of the UI root (whose origin is the
// screen's centre); one design unit is Ratio::ResizeScale() pixels.
glm::vec2 roomCentre();

// The height of the Expert paper on the design screen: it covers the top 481
// of the 640 rows.
inline constexpr float kPaperHeight = 481;

// The scoreboard scene has two halves, the live controls and the saved-shoe
// viewer, each drawn by a camera of its own over the paper's, only one on
// at a time.
inline constexpr float kHalfCameraDepth = 1;

// Puts the object and everything under it on the layer.
void setLayerInChildren(engine::GameObject& object, int layer);

// Puts the half and everything under it on its layer and gives it its
// "Camera": drawing that layer, taking taps on every layer but the other
// half's (the paper and its menu are shared).
engine::Camera* addHalfCamera(engine::World& world, engine::GameObject& half, int layer,
                              int otherHalfLayer);

// Builds the scoreboard screen under `uiRoot` (the root of pixels): the
// live half "2D Marking Card_UI" (with its camera) with the result buttons, the four toggles, undo,
// menu, the tie and colour switches and the banner in the room below the
// papers, and on it the controller that drives them. `papers` are the Basic,
// Advanced and Expert papers, in that order; the papers' root is held to the
// top of the screen. The controller is added last, once every widget it
// refers to exists, as its creation hook uses them. With `resumeShoe` the
// controller puts this run's live shoe back on the papers (the screen laid
// out again for a new size) instead of saving it as an earlier run's.
scoreboard::DriveMarkingCard* buildScoreboardScreen(
    engine::World& world, engine::Transform& uiRoot,
    std::vector<roads::BaccaratMarkingCard*> papers, bool resumeShoe = false);

}  // namespace scenes
