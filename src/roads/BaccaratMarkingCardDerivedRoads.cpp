// The three derived roads (big eye boy, small road, cockroach road) and the
// predictions of what the next hand would add to each.
#include "engine/World.h"
#include "frame/CommonLogic/InstantiateHelper.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/SettingManager.h"
#include "roads/BaccaratMarkingCard.h"

namespace roads {

namespace {
// The group's number does double duty: it starts at 1 and is also how many columns back the road
// compares, so indexing a list needs one less.
std::size_t groupIndex(ChineseGroup group) {
  return static_cast<std::size_t>(group) - 1;
}
// Anything that is not Player counts as Banker, a tie included, so callers pass decided hands.
int sideIndex(MarkType type) {
  return type == MarkType::Player ? 0 : 1;
}
void destroyChildren(engine::World& world, engine::Transform* parent) {
  if (!parent) return;
  for (engine::Transform* child : parent->children()) world.destroy(&child->gameObject());
}
}  // namespace

MarkList& BaccaratMarkingCard::markListForGroup(ChineseGroup groupType) {
  // The call goes through a const view to share one switch; the cast only drops the const added
  // here, as this overload runs on a non-const card.
  return const_cast<MarkList&>(
      static_cast<const BaccaratMarkingCard*>(this)->markListForGroup(groupType));
}

const MarkList& BaccaratMarkingCard::markListForGroup(ChineseGroup groupType) const {
  switch (groupType) {
    case ChineseGroup::Group1:
      return group1MarksList;
    case ChineseGroup::Group2:
      return group2MarksList;
    case ChineseGroup::Group3:
      return group3MarksList;
  }
  return group1MarksList;
}

engine::Transform* BaccaratMarkingCard::chineseGroupCard(ChineseGroup groupType) const {
  switch (groupType) {
    case ChineseGroup::Group1:
      return chineseGroup1Card.get();
    case ChineseGroup::Group2:
      return chineseGroup2Card.get();
    case ChineseGroup::Group3:
      return chineseGroup3Card.get();
  }
  return nullptr;
}

// Both lookups tolerate short lists: a kind with no template gives null, and the mark is then
// recorded without an object.
engine::GameObject* BaccaratMarkingCard::chineseGroupTemplate(ChineseGroup groupType,
                                                              MarkType markType,
                                                              bool isPrediction) const {
  const std::vector<engine::Ref<engine::GameObject>>* lists[2][3] = {
      {&group1MarkTemplates, &group2MarkTemplates, &group3MarkTemplates},
      {&group1PredictTemplates, &group2PredictTemplates, &group3PredictTemplates}};
  const auto& list = *lists[isPrediction ? 1 : 0][groupIndex(groupType)];
  const std::size_t index = static_cast<std::size_t>(markType);
  return index < list.size() ? list[index].get() : nullptr;
}

std::string BaccaratMarkingCard::predictionKeyForGroup(ChineseGroup groupType) {
  switch (groupType) {
    case ChineseGroup::Group1:
      return kPredictionKeyGroup1;
    case ChineseGroup::Group2:
      return kPredictionKeyGroup2;
    case ChineseGroup::Group3:
      return kPredictionKeyGroup3;
  }
  return kPredictionKeyGroup1;
}

// Columns count from 0 and a road compares with the column its own number to the left, so Group2
// needs the last decided hand in column 2 or later to have column 0 to look at. Trailing ties are
// skipped.
bool BaccaratMarkingCard::shouldDrawGroupMark(ChineseGroup groupType) const {
  const int last = searchPreviousMarkExcludingTie(originalMarksList,
                                                  static_cast<int>(originalMarksList.size()) - 1);
  return last >= 0 && originalMarksList[static_cast<std::size_t>(last)].model.ActualColumn() >=
                          static_cast<int>(groupType);
}

// Takes the mark prepared for this side after the previous hand, then prepares the next pair. The
// Original road must already hold this hand, because both the column check and the new prediction
// read it from there. When a road first becomes possible nothing is prepared yet, so that hand
// adds no mark and only sets up the prediction.
void BaccaratMarkingCard::drawGroupMark(MarkType markType, ChineseGroup groupType) {
  if (!chineseGroupCard(groupType) || !shouldDrawGroupMark(groupType)) return;
  const std::string key = predictionKeyForGroup(groupType);
  const int side = sideIndex(markType);
  auto& taken = _arPrediction[static_cast<std::size_t>(side)];
  auto& other = _arPrediction[static_cast<std::size_t>(1 - side)];
  // The prepared entry already has its cell, worked out against this same list, so it only needs
  // to be shown and stored.
  if (auto it = taken.find(key); it != taken.end()) {
    MarkEntry entry = it->second;
    if (entry.gameObject) entry.gameObject->setActive(true);
    markListForGroup(groupType).push_back(entry);
    if (auto o = other.find(key); o != other.end()) {
      // Only one of the two outcomes can happen; the hidden mark of the other side is destroyed
      // here or it would stay on the card unseen.
      if (o->second.gameObject) world().destroy(o->second.gameObject.get());
      other.erase(o);
    }
    // The shown object now belongs to the road. Were the entry left in the map, the next
    // predictNextMark would destroy it as a stale prediction.
    taken.erase(it);
  }
  predictNextMark(groupType);
}

// Works out what each side would add next by comparing the current Original column with the one
// groupType columns to its left. With Group1 and depths 3 and 3, the same side makes 4 against 3
// and breaks, while the other side repeats. With 2 now and 3 before, the same side repeats and the
// other breaks.
void BaccaratMarkingCard::predictNextMark(ChineseGroup groupType) {
  const int lastIndex = searchPreviousMarkExcludingTie(
      originalMarksList, static_cast<int>(originalMarksList.size()) - 1);
  if (lastIndex < 0) return;
  const Mark& last = originalMarksList[static_cast<std::size_t>(lastIndex)].model;
  const int column = last.ActualColumn();
  const bool equalDepth =
      depthOfColumn(column) == depthOfColumn(column - static_cast<int>(groupType));

  const MarkList& list = markListForGroup(groupType);
  engine::Transform* card = chineseGroupCard(groupType);
  auto prepare = [&](MarkType kind) {
    MarkEntry entry;
    // Both kinds are placed against the unchanged list, since only one will ever be added. The -1
    // means no winning number.
    entry.model = buildMarkModel(list, kind, MarkPairType::None, false, -1);
    if (card)
      if (engine::GameObject* tpl = chineseGroupTemplate(groupType, kind, false)) {
        engine::GameObject* drawn = createMarkObject(
            *tpl, *card, spawnPositionOfMark(entry.model, MarkCardType::ChineseGroup, groupType));
        // Stays hidden until drawGroupMark takes it for the hand that comes true.
        drawn->setActive(false);
        entry.gameObject = drawn;
      }
    // This is the template itself, not a copy, so it must not be destroyed with the entry;
    // updatePrediction makes its own icons from it.
    entry.predictGameObject = chineseGroupTemplate(groupType, kind, true);
    return entry;
  };
  // Derived roads reuse Player and Banker as their two kinds of mark: Player stands for a repeat
  // and Banker for a break, whoever won the hand.
  MarkEntry repeat = prepare(MarkType::Player);
  MarkEntry breaks = prepare(MarkType::Banker);

  // The same side again deepens the column: it breaks when the compared
  // column had that depth. The other side opens a column: it repeats when the
  // two columns before it were equally deep.
  const std::string key = predictionKeyForGroup(groupType);
  const int same = sideIndex(last.TypeOfMark());
  auto put = [&](int side, MarkEntry entry) {
    auto& slot = _arPrediction[static_cast<std::size_t>(side)];
    // A prediction can be replaced without a hand having taken it; its hidden object goes first,
    // as the map holds the entry that leads to it.
    if (auto it = slot.find(key); it != slot.end() && it->second.gameObject)
      world().destroy(it->second.gameObject.get());
    slot[key] = std::move(entry);
  };
  put(same, equalDepth ? breaks : repeat);
  put(1 - same, equalDepth ? repeat : breaks);
}

// Shows the prepared outcomes as icons, one place for each group and side. A place is emptied
// before its new icon is made, so icons do not pile up, and it stays empty when the entry has no
// prediction template.
void BaccaratMarkingCard::updatePrediction() {
  for (ChineseGroup group : kChineseGroups) {
    const std::size_t i = groupIndex(group);
    const std::string key = predictionKeyForGroup(group);
    for (int side = 0; side < 2; ++side) {
      auto& places = side == 0 ? playerPredictionTransforms : bankerPredictionTransforms;
      auto& prepared = _arPrediction[static_cast<std::size_t>(side)];
      auto it = prepared.find(key);
      if (it == prepared.end() || i >= places.size() || !places[i]) continue;
      destroyChildren(world(), places[i].get());
      if (!it->second.predictGameObject) continue;
      engine::GameObject* icon = CommonLogic::InstantiateHelper::instantiateAsChildOf(
          &places[i]->gameObject(), *it->second.predictGameObject);
      icon->setActive(true);
      icon->transform().localScale = glm::vec3(1.0f);
    }
  }
}

// Clears only the icons; the prepared entries remain, so updatePrediction can bring the icons
// back.
void BaccaratMarkingCard::removeAllPredictionMarks() {
  for (auto& place : playerPredictionTransforms) destroyChildren(world(), place.get());
  for (auto& place : bankerPredictionTransforms) destroyChildren(world(), place.get());
}

// Destroys hidden marks only. Marks already in a road were erased from these maps when
// drawGroupMark took them.
void BaccaratMarkingCard::dropPreparedEntries() {
  for (auto& side : _arPrediction) {
    for (auto& [key, entry] : side)
      if (entry.gameObject) world().destroy(entry.gameObject.get());
    side.clear();
  }
}

void BaccaratMarkingCard::resetPrediction() {
  removeAllPredictionMarks();
  dropPreparedEntries();
  _arPrediction = {};
}

// The scheme is read from the setting manager, not from the card's own _ePBColorSetting, which
// colours the marks.
void BaccaratMarkingCard::setTextColorForPrediction() {
  if (!_lbPredictionP || !_lbPredictionB) return;
  const auto scheme =
      static_cast<PBColorSetting>(frame::SettingManager::instance()->MarkingColor());
  _lbPredictionP->color = playerColor(scheme);
  _lbPredictionB->color = bankerColor(scheme);
}

}  // namespace roads
