#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/Color.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace ui {
class UILabel;
class UISprite;
}  // namespace ui

// The pieces every popup template shares: its frame (root, camera, content
// scaled to the screen over a dim backdrop), the white panel, keys and
// captions, in one look.
//
// Everything is in design units on the 960 x 640 screen, y up, the origin at
// the screen's centre; a popup's content is scaled to the screen as the rest
// of the app is.
namespace scenes::popup {

using engine::Color;

// The look: dark ink on a white panel, one green accent for the action.
inline constexpr Color kInk{0.11f, 0.12f, 0.14f, 1};
inline constexpr Color kInkSoft{0.38f, 0.40f, 0.44f, 1};
inline constexpr Color kAccent{0.13f, 0.56f, 0.36f, 1};
inline constexpr Color kSecondary{0.91f, 0.92f, 0.93f, 1};
inline constexpr Color kRow{0.955f, 0.96f, 0.965f, 1};
inline constexpr Color kTrack{0.88f, 0.89f, 0.90f, 1};
inline constexpr Color kDivider{0.87f, 0.88f, 0.89f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kDim{0, 0, 0, 0.55f};

// Drawing order inside a popup.
inline constexpr int kDepthBackdrop = 0;
inline constexpr int kDepthPanel = 1;
inline constexpr int kDepthRow = 2;
inline constexpr int kDepthTrack = 3;
inline constexpr int kDepthKey = 4;
inline constexpr int kDepthIcon = 5;
inline constexpr int kDepthText = 6;

// Popups draw over the scene; the busy indicator over every popup.
inline constexpr float kPopupCameraDepth = 10;
inline constexpr float kLoadingCameraDepth = 100;

// Between the lines of a popup's captions.
inline constexpr int kLineGap = 8;

inline constexpr float kButtonHeight = 60;
inline constexpr float kPadding = 32;

// A touch area that calls `operation` on the target, passing itself.
void makeTappable(engine::GameObject& object, glm::vec2 size, engine::Component* target,
                  const std::string& operation);

struct Button {
  engine::GameObject* object;
  ui::UILabel* label;
};

// A rounded key with a centred caption; tappable, its target and operation
// left to the caller.
Button addButton(engine::World& world, engine::Transform& parent, const std::string& name,
                 glm::vec2 at, glm::vec2 size, Color face, Color ink,
                 const std::string& caption = "");

// The frame every popup shares: the root with its UIRoot, the camera that
// draws it and takes its taps, and the content scaled to the screen with a
// dim backdrop over the whole screen (taps stop there).
struct Frame {
  engine::GameObject* root;
  engine::Camera* camera;
  engine::Transform* content;
  engine::GameObject* backdrop;
};
Frame makeFrame(engine::World& world, const std::string& name, float cameraDepth, Color dim);

// The white panel: the face centred on the panel object, its shadow around it.
engine::GameObject* addPanel(engine::World& world, engine::Transform& content, glm::vec2 face);

}  // namespace scenes::popup
