#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "roads/Mark.h"

namespace engine {
class World;
}

namespace scenes {

// Widget sizes of the mark templates, in UI units. Each mark is a little
// smaller than its cell so that neighbouring marks never touch.
inline constexpr int kOriginalMarkSize = 27;    // cell 31
inline constexpr int kCompactMarkSize = 19;     // cell 22
inline constexpr int kSixCardMarkSize = 39;     // cell 43
inline constexpr int kBigMarkSize = 120;        // shown over the paper for a moment
inline constexpr int kDerivedMarkSize = 9;      // cell 10.5
inline constexpr int kPredictionIconSize = 16;  // the prediction area's icons

// The templates a marking card mutates and copies. Each function makes its
// templates as children of `holder`, itself a template (World::createTemplate),
// so that one paper's templates stay together and out of the scene.

// The configurable Original mark: a BaccaratMarkSetting whose widget
// references point at its children "PPair", "BPair", "Mark", "Tie",
// "FirstTie", "Natural" and "WinningNumber".
engine::GameObject* makeOriginalMarkTemplate(engine::World& world, engine::GameObject& holder);

// The compact card's six fixed marks: blue, red, tie, then the same three in
// their win look (the order the card indexes them by).
std::vector<engine::Ref<engine::GameObject>> makeCompactOriginalMarkTemplates(
    engine::World& world, engine::GameObject& holder);

// The six-card mark: a BaccaratMarkSetting over "PPair", "BPair", "Mark" and
// the label "MarkType".
engine::GameObject* makeSixCardMarkTemplate(engine::World& world, engine::GameObject& holder);

// The big mark of a hand in flight: the same four children, no component.
engine::GameObject* makeBigMarkTemplate(engine::World& world, engine::GameObject& holder);

// A derived road's two marks, index 0 the repeat mark and 1 the break mark.
std::vector<engine::Ref<engine::GameObject>> makeDerivedMarkTemplates(engine::World& world,
                                                                      engine::GameObject& holder,
                                                                      roads::ChineseGroup group);

// The same two shapes as icons of the prediction area.
std::vector<engine::Ref<engine::GameObject>> makePredictionIconTemplates(engine::World& world,
                                                                         engine::GameObject& holder,
                                                                         roads::ChineseGroup group);

// The sprite of a derived road's marks: ring, disc or slash.
const char* derivedSpriteName(roads::ChineseGroup group);

}  // namespace scenes
