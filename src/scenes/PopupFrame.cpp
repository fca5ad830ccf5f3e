/*
 * Puts together the object tree that popup templates share. makeFrame comes first: the content
 * transform it returns is the parent for addPanel, and keys and captions then go below the panel.
 * What covers what is settled by the kDepth values, so the backdrop stays beneath the panel and a
 * caption above its key. The pointers handed back let the calling builder wire the pieces into its
 * own popup component.
 */
#include "scenes/PopupFrame.h"

#include "art/ControlArt.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "frame/ScreenAdaptation/CommonScaleMaker.h"
#include "scenes/SceneWidgets.h"
#include "ui/BoxCollider.h"
#include "ui/DesignScreen.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace scenes::popup {

using engine::GameObject;
using engine::Transform;
using engine::World;
using glm::vec2;

// A touch area that calls `operation` on the target, passing itself.
void makeTappable(GameObject& object, vec2 size, engine::Component* target,
                  const std::string& operation) {
  object.addComponent<ui::BoxCollider>()->size = glm::vec3(size, 0);
  auto* button = object.addComponent<ui::UIButton>();
  button->target = target;
  button->operation = operation;
  // With the pressed object passed along, one operation can serve several objects and tell them
  // apart.
  button->passPressedObject = true;
}

// A rounded key with a centred caption.
Button addButton(World& world, Transform& parent, const std::string& name, vec2 at, vec2 size,
                 Color face, Color ink, const std::string& caption) {
  ui::UISprite* key = addSprite(world, parent, name, "popup_button", at, size, kDepthKey, face);
  key->gameObject().addComponent<ui::BoxCollider>()->size = glm::vec3(size, 0);
  key->gameObject().addComponent<ui::UIButton>();
  // The caption box is 16 units narrower than the key, 8 on either side: a key 230 wide holds a
  // box of 214.
  ui::UILabel* label = addLabel(world, key->transform(), "Label", caption, {0, 0},
                                static_cast<int>(size.x) - 16, 22, ink, kDepthText, kLineGap);
  return {&key->gameObject(), label};
}

Frame makeFrame(World& world, const std::string& name, float cameraDepth, Color dim) {
  GameObject* root = world.createTemplate(name);
  root->addComponent<ui::UIRoot>();
  GameObject* cameraObject = addObject(world, root->transform(), "Camera", {0, 0});
  auto* camera = cameraObject->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = cameraDepth;
  cameraObject->addComponent<ui::UICameraInput>();

  GameObject* content = addObject(world, root->transform(), "Content", {0, 0});
  // Scaling has to come before the backdrop is sized, since the screen's size in units is worked
  // out from the maker's ratio. The 4 units added below reach 2 past each edge, as the backdrop is
  // centred.
  const frame::CommonScaleMaker& maker = scaleToScreen(*content);
  // The screen in design units, whatever its shape, and a little more.
  const vec2 screen = ui::DesignScreen::current().inUnits(maker._fUniformRatio) + vec2(4);
  ui::UISprite* backdrop = addSprite(world, content->transform(), "Backdrop", "popup_backdrop",
                                     {0, 0}, screen, kDepthBackdrop, dim);
  backdrop->gameObject().addComponent<ui::BoxCollider>()->size = glm::vec3(screen, 0);
  return {root, camera, &content->transform(), &backdrop->gameObject()};
}

// The white panel: the face centred on the panel object, its shadow around it.
GameObject* addPanel(World& world, Transform& content, vec2 face) {
  GameObject* panel = addObject(world, content, "Panel", {0, 0});
  // The sprite's size takes in the shadow, so the margin is added twice, once per side, and the
  // face keeps the size asked for.
  addSprite(world, panel->transform(), "Background", "popup_panel", {0, 0},
            face + vec2(2 * art::kPopupShadowMargin), kDepthPanel);
  return panel;
}

}  // namespace scenes::popup
