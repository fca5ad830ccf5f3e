#pragma once

namespace DefineManager {

// The layers the table game's and the scoreboard's cameras draw. Each operation returns the
// number of the layer with that name, naming the layer first if no layer
// has that name yet.
class CustomLayers {
 public:
  static constexpr const char* worldCameraOver2DLayerName = "3D Over 2D";
  static constexpr const char* defaultWorldCameraLayerName = "3D Baccarat Table";
  static constexpr const char* uiCameraLayerName = "2D UI";
  // The scoreboard's two halves: the live controls and the saved-shoe viewer.
  static constexpr const char* markingCardUILayerName = "2D Marking Card_UI";
  static constexpr const char* loadHistoryUILayerName = "LoadHistoryUI";

  static int worldCameraOver2DLayer();
  static int defaultWorldCameraLayer();
  static int uiCameraLayer();
  static int markingCardUILayer();
  static int loadHistoryUILayer();
};

}  // namespace DefineManager
