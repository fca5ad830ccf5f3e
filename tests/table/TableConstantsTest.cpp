/*
 * Checks constants against the names that go with them: chip amounts against their enum names, and
 * the project's layer numbers against the global layer table, both when it is empty and when a
 * scene has filled part of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EnumName.h"
#include "engine/Layers.h"
#include "frame/DefineManager/ChipInfo.h"
#include "frame/DefineManager/CustomLayers.h"
#include "vocabulary/TableTypes.h"

using DefineManager::ChipInfo;
using DefineManager::CustomLayers;
using engine::Layers;

TEST(ChipInfo, EachAmountIsTheNumberInItsDenominationsName) {
  for (std::size_t i = 0; i < ChipInfo::chipsort.size(); ++i) {
    const std::string name(engine::enumName(static_cast<table::CHIP_UNIT>(i)));
    // The prefix is checked first because substr(5) must leave only digits for stoll, which throws
    // otherwise.
    ASSERT_EQ(name.rfind("CHIP_", 0), 0u) << i;
    EXPECT_EQ(ChipInfo::chipsort[i], std::stoll(name.substr(5))) << name;
  }
}

namespace {
// Layer names are shared by the whole process, so the test clears them before each part and at its
// end. Slots below 8 are left as they are.
void clearUserLayers() {
  for (int layer = 8; layer < Layers::kCount; ++layer) Layers::define(layer, "");
}
}  // namespace

TEST(CustomLayers, NamesTheProjectLayersOnFirstUseAndKeepsNamesAlreadyGiven) {
  clearUserLayers();
  EXPECT_EQ(CustomLayers::uiCameraLayer(), 8);
  EXPECT_EQ(CustomLayers::defaultWorldCameraLayer(), 9);
  EXPECT_EQ(CustomLayers::worldCameraOver2DLayer(), 10);
  EXPECT_EQ(Layers::layerToName(8), "2D UI");
  EXPECT_EQ(Layers::layerToName(9), "3D Baccarat Table");
  EXPECT_EQ(Layers::layerToName(10), "3D Over 2D");
  EXPECT_EQ(CustomLayers::uiCameraLayer(), 8) << "asked again: the same layer";

  // A scene that named its layers itself, with another layer in slot 8.
  clearUserLayers();
  Layers::define(8, "Minimap");
  Layers::define(15, "3D Over 2D");
  EXPECT_EQ(CustomLayers::worldCameraOver2DLayer(), 15);
  EXPECT_EQ(CustomLayers::uiCameraLayer(), 9) << "slot 8 is taken: the first free one";
  EXPECT_EQ(CustomLayers::defaultWorldCameraLayer(), 10);
  EXPECT_EQ(Layers::layerToName(8), "Minimap");
  clearUserLayers();
}
