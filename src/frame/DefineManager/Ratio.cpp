/*
 * Passes each factor through from the shared ui::DesignScreen and stores nothing itself, so
 * retake() acts on that screen's other readers too.
 */
#include "frame/DefineManager/Ratio.h"

#include "ui/DesignScreen.h"

namespace DefineManager {

float Ratio::Width() {
  return ui::DesignScreen::current().widthFactor();
}
float Ratio::Height() {
  return ui::DesignScreen::current().heightFactor();
}
float Ratio::ratio() {
  return ui::DesignScreen::current().aspect();
}
float Ratio::ResizeScale() {
  return ui::DesignScreen::current().fitScale();
}
void Ratio::retake() {
  ui::DesignScreen::retake();
}

}  // namespace DefineManager
