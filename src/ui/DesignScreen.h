#pragma once

#include <glm/glm.hpp>

namespace ui {

// The screen against the landscape design screen of 960 x 640 units that
// every layout is made for. Taken from the device's screen the first time
// anything reads it, and held from then on, so that everything laid out in
// one scene agrees on it; retake() lets the next read take the screen again,
// for a scene about to be laid out anew at a new window size.
class DesignScreen {
 public:
  static constexpr float kWidth = 960;
  static constexpr float kHeight = 640;

  static const DesignScreen& current();
  static void retake();

  // The screen in pixels (the design's size when the device reports none).
  float pixelWidth() const { return _width; }
  float pixelHeight() const { return _height; }
  // Screen pixels per design unit across and up.
  float widthFactor() const { return _width / kWidth; }
  float heightFactor() const { return _height / kHeight; }
  // Width over height.
  float aspect() const { return _width / _height; }
  // The smaller factor: design content scaled by it fits the screen whole.
  float fitScale() const;
  // World units per pixel under a UI root (a camera of orthographic size 1
  // spans 2 units up the screen).
  float worldPerPixel() const { return 2.0f / _height; }
  // The whole screen in units of `pixelsPerUnit` pixels (the design's
  // units, for content scaled by that much).
  glm::vec2 inUnits(float pixelsPerUnit) const {
    return {kWidth * widthFactor() / pixelsPerUnit, kHeight * heightFactor() / pixelsPerUnit};
  }
  // From the top edge down to the middle of the room left under a band
  // `bandHeight` design units tall at the top, drawn at fitScale(), in units
  // of heightFactor() pixels: where the controls under the papers centre.
  float middleUnder(float bandHeight) const {
    const float band = bandHeight * fitScale();
    return (band + (_height - band) * 0.5f) / heightFactor();
  }

 private:
  DesignScreen(float width, float height) : _width(width), _height(height) {}

  float _width, _height;
};

}  // namespace ui
