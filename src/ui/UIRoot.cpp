/*
 * Gives a root its pixel scale when it is created, with the factor taken from the shared
 * DesignScreen.
 */
#include "ui/UIRoot.h"

#include "engine/GameObject.h"
#include "ui/DesignScreen.h"

namespace ui {

float UIRoot::worldPerPixel() { return DesignScreen::current().worldPerPixel(); }

void UIRoot::retake() { DesignScreen::retake(); }

void UIRoot::onCreated() {
  const float k = worldPerPixel();
  // z keeps scale 1, since pixels measure only x and y.
  transform().localScale = glm::vec3(k, k, 1.0f);
}

}  // namespace ui
