#pragma once

namespace DefineManager {

// The layers the table game's cameras draw. Each operation returns the
// number of the layer with that name, naming the layer first if no layer
// has that name yet.
class CustomLayers {
 public:
  static constexpr const char* worldCameraOver2DLayerName = "3D Over 2D";
  static constexpr const char* defaultWorldCameraLayerName = "3D Baccarat Table";
  static constexpr const char* uiCameraLayerName = "2D UI";

  static int worldCameraOver2DLayer();
  static int defaultWorldCameraLayer();
  static int uiCameraLayer();
};

}  // namespace DefineManager
