// Chips and bet spots: chip names and values, chip objects on spots, and the
// lookup of the table's bet, paying, collecting and tray spots.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/EnumName.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/DefineManager/ChipInfo.h"
#include "table/BaccaratTableManager.h"
#include "table/ChipAmountConverter.h"
#include "table/ChipMath.h"

namespace table {

namespace {
using engine::GameObject;
using engine::Transform;
using Log = engine::Log;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The destroyed test keeps out chips that are already marked for removal but have not yet left the
// tree.
bool isChip(const GameObject& object) {
  return object.tag() == BaccaratTableManager::TAG_CHIP && !object.isDestroyed();
}

// Walks the whole subtree, parents before children, and also looks below chips and wrappers. An
// inactive or destroyed object ends the walk there, so nothing beneath it is collected.
void collectChips(const Transform& at, std::vector<GameObject*>& out) {
  GameObject& object = at.gameObject();
  if (!object.activeInHierarchy() || object.isDestroyed()) return;
  if (isChip(object)) out.push_back(&object);
  for (Transform* child : at.children()) collectChips(*child, out);
}

// An entry of a list of spots; none (logged) past its end or for a spot
// that is gone.
template <class T>
T* entryOf(const std::vector<engine::Ref<T>>& list, long index, const char* what) {
  // Only an index outside the list is logged here. A slot that exists but is empty returns null
  // without a message.
  if (index < 0 || index >= static_cast<long>(list.size())) {
    Log::warning(std::string("table: no ") + what + " at " + std::to_string(index));
    return nullptr;
  }
  return list[static_cast<std::size_t>(index)].get();
}

long indexOf(BET_SPOT_NAME spot) {
  return static_cast<long>(spot);
}

// By name anywhere under at (at included), inactive objects too.
Transform* findNamed(Transform& at, std::string_view name) {
  if (at.gameObject().name() == name) return &at;
  for (Transform* child : at.children())
    if (Transform* found = findNamed(*child, name)) return found;
  return nullptr;
}

// Lets one search by transform fill either kind of reference. Only the two specializations below
// have a body, so another type needs its own.
template <class T>
engine::Ref<T> refTo(Transform* found);
template <>
engine::Ref<Transform> refTo(Transform* found) {
  return engine::Ref<Transform>(found);
}
template <>
engine::Ref<GameObject> refTo(Transform* found) {
  // The null test is needed because the game object is reached through the transform.
  return engine::Ref<GameObject>(found ? &found->gameObject() : nullptr);
}

// A missing name is logged and gives an empty reference. Callers can therefore push the result
// regardless and keep their indices aligned.
template <class T>
engine::Ref<T> bindNamed(Transform& root, const std::string& name) {
  Transform* found = findNamed(root, name);
  if (!found) Log::warning("table: the scene has no \"" + name + "\"");
  return refTo<T>(found);
}

// The five spots of a group, by BET_SPOT_NAME.
void bindSpotGroup(Transform& root, const std::string& group,
                   std::vector<engine::Ref<Transform>>& into) {
  // A missing group still adds one empty entry for each spot name. Without them, every later group
  // in the same list would slide forward and its spots would be attributed to the wrong player.
  Transform* holder = findNamed(root, group);
  if (!holder) Log::warning("table: the scene has no \"" + group + "\"");
  for (const char* name : scene::kBetSpotNames)
    into.push_back(holder ? bindNamed<Transform>(*holder, name) : engine::Ref<Transform>());
}
// Maps a template's name to its unit, with CHIP_COUNT standing for no chip.
CHIP_UNIT chipUnitOfTemplateName(const std::string& name) {
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  if (name.rfind(scene::kChipTemplatePrefix, 0) != 0) return CHIP_UNIT::CHIP_COUNT;
  const auto amount = BaccaratTableManager::calculateChipAmountByChipName(name);
  // Names without a readable amount, and amounts of zero or less, are ruled out before the unit
  // table is searched.
  if (!amount || *amount <= 0) return CHIP_UNIT::CHIP_COUNT;
  return BaccaratTableManager::chipUnitByAmount(*amount);
}
}  // namespace

// Binds all spots, buttons and chip templates, and must run before the lookups below can find
// anything.
void BaccaratTableManager::bindChipsAndSpots(Transform& root) {
  // bindSpotGroup only appends, so the four lists are emptied first; a second binding would
  // otherwise put the new entries behind the old ones.
  baccaratBettingChipSpots.clear();
  baccaratChipPayingSpots.clear();
  _baccaratOthersBettingChipSpots.clear();
  _baccaratOthersChipsPayingSpots.clear();
  bindSpotGroup(root, scene::kMyBetSpotsName, baccaratBettingChipSpots);
  bindSpotGroup(root, scene::kMyPaySpotsName, baccaratChipPayingSpots);
  // Fills the other players' lists in blocks of five: spot s of position p lands at (p - 1) * 5 +
  // s. findOtherPlayersSpots computes the same index, so the order of these calls must not change.
  for (int position = 1; position <= 4; ++position) {
    bindSpotGroup(root, scene::kOtherBetSpotsPrefix + std::to_string(position),
                  _baccaratOthersBettingChipSpots);
    bindSpotGroup(root, scene::kOtherPaySpotsPrefix + std::to_string(position),
                  _baccaratOthersChipsPayingSpots);
  }
  // One entry for each avatar value, in enum order, so findChipCollectingSpot can use the avatar
  // directly as an index.
  _baccaratChipCollectingSpots.clear();
  for (int avatar = 0; avatar < static_cast<int>(AVATAR_TYPE::COUNT); ++avatar)
    _baccaratChipCollectingSpots.push_back(
        bindNamed<Transform>(root, scene::kChipCollectingSpotPrefix + std::to_string(avatar)));
  // The order of kBlinkSpotNames decides which BLINK_SPOT_OBJECT value finds which object.
  _blinkSpotObjects.clear();
  for (const char* name : scene::kBlinkSpotNames)
    _blinkSpotObjects.push_back(bindNamed<GameObject>(root, name));
  baccaratPlayerChipSpotHolder = bindNamed<Transform>(root, scene::kPlayerChipSpotHolderName);
  _sameBetButton = bindNamed<GameObject>(root, scene::kSameBetButtonName);
  _dealButton = bindNamed<GameObject>(root, scene::kDealButtonName);
  _passButton = bindNamed<GameObject>(root, scene::kPassButtonName);
  _clearButton = bindNamed<GameObject>(root, scene::kClearButtonName);

  // Templates by unit; the units below one client chip have none.
  chipTemplates.assign(DefineManager::ChipInfo::chipsort.size(), {});
  // Roots that are not chips are passed over. If two templates give the same unit, the later one
  // stays.
  for (GameObject* candidate : world().templateRoots()) {
    const CHIP_UNIT unit = chipUnitOfTemplateName(candidate->name());
    if (unit != CHIP_UNIT::CHIP_COUNT)
      chipTemplates[static_cast<std::size_t>(unit)] = engine::Ref<GameObject>(candidate);
  }
}

// --- chip names

bool BaccaratTableManager::isVaildChipName(std::string_view chipName) {
  // Accepts the text anywhere in the name and in any letter case. It does not check that an amount
  // follows, so a name that passes may still have no value.
  return lowered(chipName).find("chip_") != std::string::npos;
}

// Reads the whole number between the first underscore and the first opening bracket. For "chip_100
// (1)" the steps leave "100 (1)", then "100 ", then "100", which gives 100. A name without an
// underscore is read from its start.
std::optional<std::int64_t> BaccaratTableManager::calculateChipAmountByChipName(
    std::string_view chipName) {
  std::string_view amount = chipName;
  if (auto underscore = amount.find('_'); underscore != std::string_view::npos)
    amount.remove_prefix(underscore + 1);
  // When there is no bracket, find returns npos and substr keeps the entire text.
  amount = amount.substr(0, amount.find('('));
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!amount.empty() && blank(amount.front())) amount.remove_prefix(1);
  while (!amount.empty() && blank(amount.back())) amount.remove_suffix(1);
  std::int64_t value = 0;
  const char* end = amount.data() + amount.size();
  auto [stop, error] = std::from_chars(amount.data(), end, value);
  // The number must use up all of the text, so "12x" is refused and not read as 12. Empty text and
  // values too large for 64 bits give no amount either.
  if (amount.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

// The part after the underscore is the converter's text. calculateChipAmountByChipName can read
// such a name back only when that text is a plain whole number.
std::string BaccaratTableManager::transferChipAmountToChipName(std::int64_t amount) {
  return "chip_" + ChipAmountConverter::toUpscaledAmount(amount);
}

// Gives the unit's name as the enum spells it, whatever the case of the object's name. The result
// is empty for a null chip or when no unit matches.
std::string BaccaratTableManager::findChipNameByChipTransform(const Transform* chip) {
  if (!chip) return "";
  const std::string name = lowered(chip->gameObject().name());
  std::string_view best;
  for (int i = 0; i < static_cast<int>(CHIP_UNIT::CHIP_COUNT); ++i) {
    const std::string_view unit = engine::enumName(static_cast<CHIP_UNIT>(i));
    // One unit's name is contained in the longer ones (CHIP_1 in CHIP_100).
    if (unit.size() > best.size() && name.find(lowered(unit)) != std::string::npos) best = unit;
  }
  return std::string(best);
}

// Compares client values, so each entry of chipsort is converted before the test. The position in
// chipsort is returned as the unit, which requires the enum and that list to share one order.
CHIP_UNIT BaccaratTableManager::chipUnitByAmount(std::int64_t amount) {
  const auto& sort = DefineManager::ChipInfo::chipsort;
  for (std::size_t i = 0; i < sort.size(); ++i)
    if (ChipAmountConverter::toClientChipValue(sort[i]) == amount) return static_cast<CHIP_UNIT>(i);
  return CHIP_UNIT::CHIP_COUNT;
}

// --- chip objects

GameObject* BaccaratTableManager::findChipTemplateByChipUnit(CHIP_UNIT unit) const {
  // Null can mean a unit outside the table, which is logged, or a unit that has no template, which
  // is not.
  return entryOf(chipTemplates, static_cast<long>(unit), "chip template");
}

// Makes one chip whose value is exactly the amount; it never splits. An amount that matches no
// unit is logged and gives null.
GameObject* BaccaratTableManager::createChipObjectByAmount(std::int64_t amount) {
  const GameObject* chipTemplate = findChipTemplateByChipUnit(chipUnitByAmount(amount));
  if (!chipTemplate) {
    Log::warning("table: no chip for the amount " + std::to_string(amount));
    return nullptr;
  }
  // The new chip starts under the scene root at height 0, and the caller moves it to its place.
  return createChip(*chipTemplate, transform().root(), 0);
}

// The height is used directly as the local y value and is not multiplied by CHIP_HEIGHT. The
// rotation is the identity, as glm::quat takes w first.
GameObject* BaccaratTableManager::createChip(const GameObject& chipTemplate, Transform* parent,
                                             int height) {
  GameObject* chip = world().instantiate(chipTemplate, parent);
  chip->transform().localPosition = {0.0f, static_cast<float>(height), 0.0f};
  chip->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return chip;
}

// Creates one chip for each part of the split. A part that yields no chip is left out, so the list
// can be shorter than the split and may be empty.
std::vector<GameObject*> BaccaratTableManager::generateChipsByAmount(std::int64_t totalAmount) {
  std::vector<GameObject*> chips;
  for (std::int64_t amount : playerChipInfo.split(totalAmount).chips)
    if (GameObject* chip = createChipObjectByAmount(amount)) chips.push_back(chip);
  return chips;
}

// Adds to what already lies on the spot; existing chips are neither removed nor moved.
void BaccaratTableManager::generateChipsOnSpotOfAmount(Transform* spot, std::int64_t amount,
                                                       bool /*shouldSendToServer*/) {
  if (!spot) {
    Log::warning("table: no spot to lay chips on");
    return;
  }
  // Counted once and then carried, so a stack of n chips costs n, not n^2.
  int onSpot = findNumberOfChipsOnSpot(spot);
  for (GameObject* chip : generateChipsByAmount(amount)) {
    if (chip->tag() != TAG_CHIP) continue;
    chip->transform().setParent(spot, false);
    ++onSpot;
    // onSpot already includes this chip. With three chips on the spot the first new one makes it 4
    // and sits at 3 * CHIP_HEIGHT, just above the old stack.
    chip->transform().localPosition = {0.0f, static_cast<float>((onSpot - 1) * CHIP_HEIGHT), 0.0f};
    chip->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
}

// Sees active chips at any depth, including those inside a wrapper. A null spot gives an empty
// list.
std::vector<GameObject*> BaccaratTableManager::findChipsOnSpot(const Transform* spot) const {
  std::vector<GameObject*> chips;
  if (spot) collectChips(*spot, chips);
  return chips;
}

// The overloads that take a spot name look only at the local player's bet spots.
std::vector<GameObject*> BaccaratTableManager::findChipsOnSpot(BET_SPOT_NAME spot) const {
  return findChipsOnSpot(findBettingSpotBySpotName(spot, AVATAR_TYPE::AvatarPlayer));
}

// Counts direct children only, inactive ones included. The number can therefore differ from the
// size of findChipsOnSpot, which goes deeper but skips inactive chips.
int BaccaratTableManager::findNumberOfChipsOnSpot(const Transform* spot) const {
  if (!spot) return 0;
  return static_cast<int>(
      std::count_if(spot->children().begin(), spot->children().end(),
                    [](Transform* child) { return isChip(child->gameObject()); }));
}

int BaccaratTableManager::findNumberOfChipsOnSpot(BET_SPOT_NAME spot) const {
  return findNumberOfChipsOnSpot(findBettingSpotBySpotName(spot, AVATAR_TYPE::AvatarPlayer));
}

// Adds up the chips lying directly on the spot: "chip_100(Clone)" and "chip_25" make 125. A
// missing spot is worth 0, while an empty result means the value could not be determined, so
// callers must keep the two apart.
std::optional<std::int64_t> BaccaratTableManager::chipAmountOnSpot(const Transform* spot) const {
  if (!spot) return 0;
  std::int64_t sum = 0;
  for (Transform* child : spot->children()) {
    if (!isChip(child->gameObject())) continue;
    const std::string& name = child->gameObject().name();
    const auto amount = calculateChipAmountByChipName(name);
    // An unreadable name and a sum that checkedAdd refuses both end as an empty total. One bad
    // chip voids the whole sum, so no partial amount is passed off as the spot's value.
    const auto total = amount ? chipmath::checkedAdd(sum, *amount) : std::nullopt;
    if (!total) {
      Log::error("table: the chip \"" + name + "\" has no amount; the spot's value is unknown");
      return std::nullopt;
    }
    sum = *total;
  }
  return sum;
}

std::optional<std::int64_t> BaccaratTableManager::chipAmountOnSpot(BET_SPOT_NAME spot) const {
  return chipAmountOnSpot(findBettingSpotBySpotName(spot, AVATAR_TYPE::AvatarPlayer));
}

// Removes the chips findChipsOnSpot reports, so inactive ones stay. A null spot does nothing.
void BaccaratTableManager::removeChipsOnSpot(Transform* spot) {
  // The loop runs over a finished list, because taking chips out of the spot changes the children
  // it was collected from.
  for (GameObject* chip : findChipsOnSpot(spot)) {
    // Out of the spot now; the object itself goes at the frame's end.
    chip->transform().setParent(nullptr, false);
    // Hides the chip for the time until it is actually destroyed.
    chip->setActive(false);
    world().destroy(chip);
  }
}

// Empties the bet spots of another player only. For AvatarPlayer each lookup gives null and
// nothing is removed.
void BaccaratTableManager::clearChipsForUser(AVATAR_TYPE avatarType) {
  for (long i = 0; i < static_cast<long>(kBetSpotCount); ++i)
    removeChipsOnSpot(findOtherPlayersSpots(avatarType, static_cast<BET_SPOT_NAME>(i),
                                            _baccaratOthersBettingChipSpots));
}

// Numbers the other players 1 to 4 in display order, which differs from the order of the enum
// names. The blocks in the other players' spot lists follow this number.
int BaccaratTableManager::showIndexOfAvatar(AVATAR_TYPE avatarType) {
  switch (avatarType) {
    case AVATAR_TYPE::Avatar2:
      return 1;
    case AVATAR_TYPE::Avatar4:
      return 2;
    case AVATAR_TYPE::Avatar1:
      return 3;
    case AVATAR_TYPE::Avatar5:
      return 4;
    default:  // AvatarPlayer, and every value that is no other player
      return 0;
  }
}

// Inverse of showIndexOfAvatar for 0 to 4, so the two switches must be changed together. An index
// outside that range falls back to AvatarPlayer.
AVATAR_TYPE BaccaratTableManager::userTypeByShowIndex(int showIndex) {
  switch (showIndex) {
    case 1:
      return AVATAR_TYPE::Avatar2;
    case 2:
      return AVATAR_TYPE::Avatar4;
    case 3:
      return AVATAR_TYPE::Avatar1;
    case 4:
      return AVATAR_TYPE::Avatar5;
    default:
      return AVATAR_TYPE::AvatarPlayer;
  }
}

// Puts the chips under one new object so they can be moved together. Null entries are skipped, and
// the wrapper is returned even when no chip was given; nothing here removes it later.
GameObject* BaccaratTableManager::wrapGrabbedChipsInParent(const std::vector<GameObject*>& chips,
                                                           Transform* parent) {
  GameObject* wrapper = world().createObject("Grabbed Chip Wrapper", parent);
  // The wrapper is set to its parent's origin, rotation and scale before the chips are attached,
  // so it adds no offset of its own.
  wrapper->transform().localPosition = glm::vec3(0.0f);
  wrapper->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  wrapper->transform().localScale = glm::vec3(1.0f);
  for (GameObject* chip : chips)
    if (chip) chip->transform().setParent(&wrapper->transform());
  return wrapper;
}

// --- spot lookups

Transform* BaccaratTableManager::findPlayerChipSpot(BET_SPOTS slot) const {
  // The slot value indexes kTraySlotNames, and the slot is then looked up by name below the
  // holder. Both the holder and the range are checked before either is used.
  const auto index = static_cast<long>(slot);
  if (!baccaratPlayerChipSpotHolder || index < 0 ||
      index >= static_cast<long>(scene::kTraySlotNames.size())) {
    Log::warning("table: no tray slot " + std::to_string(index));
    return nullptr;
  }
  return baccaratPlayerChipSpotHolder->find(scene::kTraySlotNames[static_cast<std::size_t>(index)]);
}

// Picks a spot from a list laid out in blocks of five by display position. Avatar4 has display
// index 2, so its spot with value 3 is at 3 + (2 - 1) * 5 = 8.
Transform* BaccaratTableManager::findOtherPlayersSpots(
    AVATAR_TYPE avatar, BET_SPOT_NAME spot, const std::vector<engine::Ref<Transform>>& list) const {
  switch (avatar) {
    case AVATAR_TYPE::Avatar1:
    case AVATAR_TYPE::Avatar2:
    case AVATAR_TYPE::Avatar4:
    case AVATAR_TYPE::Avatar5:
      break;
    // The local player has no block in these lists; display index 0 would give a negative offset.
    // The result is null without a log message.
    default:
      return nullptr;
  }
  // The spot is checked before the block offset is added, since a value past the last spot would
  // otherwise reach into the next player's block.
  if (!BetChipsInfo::indexOf(spot)) return nullptr;
  return entryOf(list, indexOf(spot) + (showIndexOfAvatar(avatar) - 1) * 5L, "other player's spot");
}

// The local player's list holds a single group, so the spot value is the index; other avatars go
// through the block lookup.
Transform* BaccaratTableManager::findBettingSpotBySpotName(BET_SPOT_NAME spot,
                                                           AVATAR_TYPE avatar) const {
  if (avatar != AVATAR_TYPE::AvatarPlayer)
    return findOtherPlayersSpots(avatar, spot, _baccaratOthersBettingChipSpots);
  return entryOf(baccaratBettingChipSpots, indexOf(spot), "bet spot");
}

// Same choice as for bet spots, made over the paying lists.
Transform* BaccaratTableManager::findPayingSpotBySpotName(BET_SPOT_NAME spot,
                                                          AVATAR_TYPE avatar) const {
  if (avatar != AVATAR_TYPE::AvatarPlayer)
    return findOtherPlayersSpots(avatar, spot, _baccaratOthersChipsPayingSpots);
  return entryOf(baccaratChipPayingSpots, indexOf(spot), "paying spot");
}

// Unlike findBettingSpotBySpotName, this gives null for AvatarPlayer instead of the local player's
// spot.
Transform* BaccaratTableManager::findOtherPlayersBetSpot(AVATAR_TYPE avatar,
                                                         BET_SPOT_NAME spot) const {
  return findOtherPlayersSpots(avatar, spot, _baccaratOthersBettingChipSpots);
}

Transform* BaccaratTableManager::findOtherPlayersPaySpot(AVATAR_TYPE avatar,
                                                         BET_SPOT_NAME spot) const {
  return findOtherPlayersSpots(avatar, spot, _baccaratOthersChipsPayingSpots);
}

// The tag set in the scene decides whether a spot belongs here. Only the local player's spots are
// searched, and unbound ones are skipped.
std::vector<Transform*> BaccaratTableManager::findMultiBettableSpots() const {
  std::vector<Transform*> out;
  for (const auto& spot : baccaratBettingChipSpots)
    if (spot && spot->gameObject().tag() == kMultiBetSpotTag) out.push_back(spot.get());
  return out;
}

std::vector<Transform*> BaccaratTableManager::findSingleBettableSpots() const {
  std::vector<Transform*> out;
  for (const auto& spot : baccaratBettingChipSpots)
    if (spot && spot->gameObject().tag() == kSingleBetSpotTag) out.push_back(spot.get());
  return out;
}

// Multi-bet spots come first, then single-bet ones, so the order is not that of BET_SPOT_NAME. A
// spot with neither tag is missing from the result.
std::vector<Transform*> BaccaratTableManager::findAllBettingSpots() const {
  std::vector<Transform*> out = findMultiBettableSpots();
  std::vector<Transform*> single = findSingleBettableSpots();
  out.insert(out.end(), single.begin(), single.end());
  return out;
}

// Looks for a spot name inside the object's name, with letter case respected. The first hit in
// kBetSpotNames wins and its position becomes the label, so the label enum must keep the order of
// that table.
BET_CHIP_AMOUNT_LABEL BaccaratTableManager::labelTypeByTransform(const Transform* spot) {
  if (!spot) return BET_CHIP_AMOUNT_LABEL::Other;
  const std::string& name = spot->gameObject().name();
  for (std::size_t i = 0; i < scene::kBetSpotNames.size(); ++i)
    if (name.find(scene::kBetSpotNames[i]) != std::string::npos)
      return static_cast<BET_CHIP_AMOUNT_LABEL>(i);
  return BET_CHIP_AMOUNT_LABEL::Other;
}

// Works like labelTypeByTransform but ignores letter case, so a name can match here and not there.
// COUNT stands for no spot.
BET_SPOT_NAME BaccaratTableManager::findBetSpotNameBySpotTransform(const Transform* spot) {
  if (!spot) return BET_SPOT_NAME::COUNT;
  const std::string name = lowered(spot->gameObject().name());
  for (std::size_t i = 0; i < scene::kBetSpotNames.size(); ++i)
    if (name.find(lowered(scene::kBetSpotNames[i])) != std::string::npos)
      return static_cast<BET_SPOT_NAME>(i);
  return BET_SPOT_NAME::COUNT;
}

// Keeps one entry for each losing spot in the order the rules give. A spot that cannot be found
// stays in the list as null, so callers must test each entry.
std::vector<Transform*> BaccaratTableManager::findLoserBettingSpotsByWinnerSpotName(
    BET_SPOT_NAME winnerSpot, AVATAR_TYPE avatar) const {
  std::vector<Transform*> out;
  for (BET_SPOT_NAME spot : rules::loserSpotNames(winnerSpot))
    out.push_back(findBettingSpotBySpotName(spot, avatar));
  return out;
}

// As with the losing spots, failed lookups remain in the list as null.
std::vector<Transform*> BaccaratTableManager::findNonPairedSpotsByPairedResult(
    PAIR_RESULT pair, AVATAR_TYPE avatar) const {
  std::vector<Transform*> out;
  for (BET_SPOT_NAME spot : rules::nonPairedSpotNames(pair))
    out.push_back(findBettingSpotBySpotName(spot, avatar));
  return out;
}

// Returns names and not transforms, so it works for whichever avatar the caller goes on to look
// up.
std::vector<BET_SPOT_NAME> BaccaratTableManager::findPairedSpotsNameByPairedResult(
    PAIR_RESULT pair) {
  return rules::pairedSpotNames(pair);
}

// Indexed by the avatar's enum value and not by display position, so the local player has an entry
// here too.
Transform* BaccaratTableManager::findChipCollectingSpot(AVATAR_TYPE avatar) const {
  return entryOf(_baccaratChipCollectingSpots, static_cast<long>(avatar), "chip collecting spot");
}

// Null when the value lies outside the list or the scene had no object of that name.
GameObject* BaccaratTableManager::findBlinkSpotObject(BLINK_SPOT_OBJECT object) const {
  return entryOf(_blinkSpotObjects, static_cast<long>(object), "blink spot");
}

}  // namespace table
