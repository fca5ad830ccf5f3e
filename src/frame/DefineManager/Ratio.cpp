#include "frame/DefineManager/Ratio.h"

#include <algorithm>
#include <optional>

#include "engine/Services.h"

namespace DefineManager {

namespace {
struct Factors {
  float width, height, ratio, resize;
};
std::optional<Factors>& frozen() {
  static std::optional<Factors> factors;
  return factors;
}
const Factors& factors() {
  auto& f = frozen();
  if (!f) {
    engine::ScreenInfo screen = engine::Services::deviceInfo().screen();
    const float w = screen.width > 0 ? static_cast<float>(screen.width) : 960.0f;
    const float h = screen.height > 0 ? static_cast<float>(screen.height) : 640.0f;
    f = Factors{w / 960.0f, h / 640.0f, w / h, std::min(w / 960.0f, h / 640.0f)};
  }
  return *f;
}
}  // namespace

float Ratio::Width() {
  return factors().width;
}
float Ratio::Height() {
  return factors().height;
}
float Ratio::ratio() {
  return factors().ratio;
}
float Ratio::ResizeScale() {
  return factors().resize;
}
void Ratio::retake() {
  frozen().reset();
}

}  // namespace DefineManager
