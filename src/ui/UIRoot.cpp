#include "ui/UIRoot.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Services.h"

namespace ui {

namespace {
std::optional<float>& frozen() {
  static std::optional<float> value;
  return value;
}
}  // namespace

float UIRoot::worldPerPixel() {
  auto& value = frozen();
  if (!value) {
    const int height = engine::Services::deviceInfo().screen().height;
    value = 2.0f / static_cast<float>(height > 0 ? height : 640);
  }
  return *value;
}

void UIRoot::retake() { frozen().reset(); }

void UIRoot::onCreated() {
  const float k = worldPerPixel();
  transform().localScale = glm::vec3(k, k, 1.0f);
}

}  // namespace ui
