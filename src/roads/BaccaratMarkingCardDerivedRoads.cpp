// The three derived roads (big eye boy, small road, cockroach road) and the
// predictions of what the next hand would add to each, as the card draws
// them; when a road starts and what it predicts are the rules of DerivedRoad,
// which the card's sheet applies.
#include "engine/World.h"
#include "frame/CommonLogic/InstantiateHelper.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/SettingManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "roads/DerivedRoad.h"

namespace roads {

namespace {
// Groups are numbered from 1 while derivedRoads starts at 0, so Group1 gives index 0 and Group3
// gives 2. A value of 0 would wrap to a huge index, and the callers that subscript derivedRoads do
// not check the range.
std::size_t groupIndex(ChineseGroup group) {
  return static_cast<std::size_t>(group) - 1;
}
// Clears what hangs under the parent but keeps the parent itself, so a prediction place can be
// filled again later. A null parent is simply skipped.
void destroyChildren(engine::World& world, engine::Transform* parent) {
  if (!parent) return;
  for (engine::Transform* child : parent->children()) world.destroy(&child->gameObject());
}
}  // namespace

MarkList& BaccaratMarkingCard::markListForGroup(ChineseGroup groupType) {
  return derivedRoads[groupIndex(groupType)].marks;
}

const MarkList& BaccaratMarkingCard::markListForGroup(ChineseGroup groupType) const {
  return derivedRoads[groupIndex(groupType)].marks;
}

engine::Transform* BaccaratMarkingCard::chineseGroupCard(ChineseGroup groupType) const {
  return derivedRoads[groupIndex(groupType)].card.get();
}

// Template lists are indexed by the numeric value of MarkType, so their order must follow that
// enum. A kind beyond the end of the list gives null, which callers take as nothing to draw.
engine::GameObject* BaccaratMarkingCard::chineseGroupTemplate(ChineseGroup groupType,
                                                              MarkType markType,
                                                              bool isPrediction) const {
  const DerivedRoadParts& road = derivedRoads[groupIndex(groupType)];
  const auto& list = isPrediction ? road.predictTemplates : road.markTemplates;
  const std::size_t index = static_cast<std::size_t>(markType);
  return index < list.size() ? list[index].get() : nullptr;
}

// The key names the same road in both halves of _arPrediction, so drawing, preparing and showing
// must all get it here. A value outside the three groups falls back to the first key.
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

// The answer depends on the card's own Original list, so it changes once the newest hand has been
// stored there.
bool BaccaratMarkingCard::shouldDrawGroupMark(ChineseGroup groupType) const {
  return hasDerivedRoadStarted(groupType, originalMarksList);
}

// Lets the card's derived list catch up with the sheet by at most one mark, then prepares the
// marks for the hand after it. The sheet must already hold the new record: with 4 marks drawn and
// 5 records one is added, with 5 and 5 none is.
void BaccaratMarkingCard::drawGroupMark(MarkType markType, ChineseGroup groupType) {
  const std::string key = predictionKeyForGroup(groupType);
  const int side = static_cast<int>(DerivedPrediction::sideIndex(markType));
  auto& taken = _arPrediction[static_cast<std::size_t>(side)];
  auto& other = _arPrediction[static_cast<std::size_t>(1 - side)];
  MarkList& drawn = markListForGroup(groupType);
  const Marks& records = sheet().derived(groupType).marks();
  if (drawn.size() < records.size()) {
    // The mark the rules landed is the one prepared for this side.
    if (auto it = taken.find(key); it != taken.end()) {
      MarkEntry entry = it->second;
      if (entry.gameObject) entry.gameObject->setActive(true);
      drawn.push_back(entry);
      // The hand can land just one of the two prepared marks, so the hidden object for the losing
      // side is destroyed before its entry goes. Otherwise it would stay on the card with nothing
      // pointing to it.
      if (auto o = other.find(key); o != other.end()) {
        if (o->second.gameObject) world().destroy(o->second.gameObject.get());
        other.erase(o);
      }
      taken.erase(it);
    } else {
      // Nothing was prepared for this side, so the newest record is kept without an object. The
      // list still grows by one and stays level with the sheet.
      MarkEntry entry;
      entry.model = records.back();
      drawn.push_back(entry);
    }
  }
  predictNextMark(groupType);
}

// Builds one hidden mark per kind and files them under the side that would produce them. Without a
// prediction from the sheet, the slots stay as they were.
void BaccaratMarkingCard::predictNextMark(ChineseGroup groupType) {
  const std::optional<DerivedPrediction>& next = sheet().derived(groupType).prediction();
  if (!next) return;

  // Both marks are drawn now, hidden, where they would land.
  engine::Transform* card = chineseGroupCard(groupType);
  auto prepare = [&](MarkType kind) {
    MarkEntry entry;
    entry.model = next->ofKind(kind);
    if (card)
      if (engine::GameObject* tpl = chineseGroupTemplate(groupType, kind, false)) {
        engine::GameObject* drawn = createMarkObject(
            *tpl, *card, spawnPositionOfMark(entry.model, MarkCardType::ChineseGroup, groupType));
        drawn->setActive(false);
        entry.gameObject = drawn;
      }
    // This is the template itself, not a copy. updatePrediction clones it for the icon, and
    // dropping the entry destroys just gameObject.
    entry.predictGameObject = chineseGroupTemplate(groupType, kind, true);
    return entry;
  };
  MarkEntry repeat = prepare(MarkType::Player);
  MarkEntry breaks = prepare(MarkType::Banker);

  const std::string key = predictionKeyForGroup(groupType);
  // The kind of a derived mark is not the side that wins. If a player win yields the Player kind,
  // slot 0 gets repeat and slot 1 gets breaks; otherwise they swap, so the two sides always hold
  // different kinds.
  const bool repeatForPlayer = next->forSide(MarkType::Player).TypeOfMark() == MarkType::Player;
  auto put = [&](int side, MarkEntry entry) {
    auto& slot = _arPrediction[static_cast<std::size_t>(side)];
    // Overwriting the entry would lose the only link to an earlier hidden mark, so its object is
    // destroyed first.
    if (auto it = slot.find(key); it != slot.end() && it->second.gameObject)
      world().destroy(it->second.gameObject.get());
    slot[key] = std::move(entry);
  };
  put(0, repeatForPlayer ? repeat : breaks);
  put(1, repeatForPlayer ? breaks : repeat);
}

// Shows the prepared icons in the player and banker places. Old icons go before a new one is
// cloned, so repeated calls do not stack them. A side with nothing prepared is skipped before that
// clearing and keeps what it shows.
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

void BaccaratMarkingCard::removeAllPredictionMarks() {
  for (auto& place : playerPredictionTransforms) destroyChildren(world(), place.get());
  for (auto& place : bankerPredictionTransforms) destroyChildren(world(), place.get());
}

// Destroys the hidden marks before the maps that point to them are cleared. Marks already drawn
// are unaffected, because drawGroupMark erases an entry once it has moved into the road's list.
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

// The scheme is read from the settings at each call, so calling this again after a change of
// setting recolours the labels. Both labels must exist, or neither is touched.
void BaccaratMarkingCard::setTextColorForPrediction() {
  if (!_lbPredictionP || !_lbPredictionB) return;
  const auto scheme =
      static_cast<PBColorSetting>(frame::SettingManager::instance()->MarkingColor());
  _lbPredictionP->color = playerColor(scheme);
  _lbPredictionB->color = bankerColor(scheme);
}

}  // namespace roads
