#include "frame/DefineManager/CustomLayers.h"

#include "engine/Layers.h"

namespace DefineManager {

namespace {
// The project's layers live at 8 to 12. A name already given to some
// layer is kept where it is; if the usual slot holds another name, the first
// unnamed layer from 8 up takes it. -1 when every such layer is named.
int layerNamed(const char* name, int usualSlot) {
  if (int layer = engine::Layers::nameToLayer(name); layer >= 0) return layer;
  int slot = engine::Layers::layerToName(usualSlot).empty() ? usualSlot : -1;
  for (int layer = 8; slot < 0 && layer < engine::Layers::kCount; ++layer)
    if (engine::Layers::layerToName(layer).empty()) slot = layer;
  if (slot >= 0) engine::Layers::define(slot, name);
  return slot;
}
}  // namespace

int CustomLayers::uiCameraLayer() {
  return layerNamed(uiCameraLayerName, 8);
}
int CustomLayers::defaultWorldCameraLayer() {
  return layerNamed(defaultWorldCameraLayerName, 9);
}
int CustomLayers::worldCameraOver2DLayer() {
  return layerNamed(worldCameraOver2DLayerName, 10);
}
int CustomLayers::markingCardUILayer() {
  return layerNamed(markingCardUILayerName, 11);
}
int CustomLayers::loadHistoryUILayer() {
  return layerNamed(loadHistoryUILayerName, 12);
}

}  // namespace DefineManager
