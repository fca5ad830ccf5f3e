// BaccaratTableManager: seats and avatars.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/EnumName.h"
#include "engine/World.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "table/BaccaratTableManager.h"
#include "table/ChipAmountConverter.h"

namespace table {

namespace {
bool isSeatedAvatar(AVATAR_TYPE avatar) {
  const int value = static_cast<int>(avatar);
  return value >= 0 && value < static_cast<int>(AVATAR_TYPE::COUNT);
}

std::string avatarText(AVATAR_TYPE avatar) {
  return std::to_string(static_cast<int>(avatar));
}

// Depth first under root, inactive objects included.
engine::GameObject* findNamed(engine::Transform& root, std::string_view name) {
  // The root is tested before its children, so it can be its own match, and where a name repeats
  // the first one in child order wins.
  if (root.gameObject().name() == name) return &root.gameObject();
  for (engine::Transform* child : root.children())
    if (auto* found = findNamed(*child, name)) return found;
  return nullptr;
}

// Appends in depth-first order without clearing the list. updateAvatarChipAmountLabel depends on
// that order when it takes the front label.
void collectTagged(engine::Transform& root, std::string_view tag,
                   std::vector<engine::GameObject*>& out) {
  if (root.gameObject().tag() == tag) out.push_back(&root.gameObject());
  for (engine::Transform* child : root.children()) collectTagged(*child, tag, out);
}

// Tagged objects that carry no UILabel are dropped, so the result can be shorter than the number
// of tagged objects.
std::vector<ui::UILabel*> labelsTagged(engine::Transform& avatar, std::string_view tag) {
  std::vector<engine::GameObject*> objects;
  collectTagged(avatar, tag, objects);
  std::vector<ui::UILabel*> labels;
  for (engine::GameObject* object : objects)
    if (auto* label = object->getComponent<ui::UILabel>()) labels.push_back(label);
  return labels;
}

// Compares only the template roots themselves; a template nested under another object is not
// found.
engine::GameObject* findTemplate(engine::World& world, const std::string& name) {
  for (engine::GameObject* root : world.templateRoots())
    if (root->name() == name) return root;
  return nullptr;
}

template <class T = engine::GameObject>
std::vector<engine::Ref<T>> findNumbered(engine::Transform& root, const std::string& prefix,
                                         int count) {
  // A missing object still takes its place as an empty reference, so entry i always belongs to the
  // object numbered i. findChipAnimationObjsForAvatar slices the list by position and would hand
  // out the wrong objects if gaps were closed.
  std::vector<engine::Ref<T>> out;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* object = findNamed(root, prefix + std::to_string(i));
    if constexpr (std::is_same_v<T, engine::Transform>)
      out.emplace_back(object ? &object->transform() : nullptr);
    else
      out.emplace_back(object);
  }
  return out;
}
}  // namespace

// --- binding ---------------------------------------------------------------------

void BaccaratTableManager::bindSeatsAndCards(engine::Transform& root) {
  // This local does not hide the namespace of the same name: a name in front of :: is looked up
  // among namespaces and types only, so scene::kAvatarNames below still resolves.
  engine::World& scene = root.gameObject().world();
  // The lists are emptied first so that binding again replaces the entries instead of appending to
  // them.
  _avatarList.clear();
  _avatarHeaderSprites.clear();
  for (const char* name : scene::kAvatarNames) {
    engine::GameObject* avatar = findNamed(root, name);
    // An avatar that isn't found is stored as an empty entry. Both lists are indexed by avatar
    // type, so the header list gets exactly one entry for each name as well.
    _avatarList.emplace_back(avatar);
    engine::GameObject* header =
        avatar ? findNamed(avatar->transform(), scene::kAvatarHeaderName) : nullptr;
    _avatarHeaderSprites.emplace_back(header ? header->getComponent<ui::UISprite>() : nullptr);
  }
  _objectsForChipAnimation = findNumbered<engine::Transform>(root, scene::kChipAnimationObjPrefix,
                                                             scene::kChipAnimationObjCount);
  _purchaseChipTemplates.clear();
  // Stored by enum value, so findChipPurchasedTemplateForAvatarEffect can use the index of the
  // matching name directly.
  for (int i = 0; i < static_cast<int>(PURCHASED_CHIP_TYPE::COUNT); ++i)
    _purchaseChipTemplates.emplace_back(findTemplate(
        scene, scene::kPurchasedChipTemplatePrefix +
                   std::string(engine::enumName(static_cast<PURCHASED_CHIP_TYPE>(i)))));
  _freeChipTemplates.clear();
  // Names count from level 1 but the list from 0: the template for level 3 lands in entry 2, as
  // findFreeChipsTemplateForAvatarEffect expects.
  for (int level = 1; level <= scene::kFreeChipTemplateCount; ++level)
    _freeChipTemplates.emplace_back(
        findTemplate(scene, scene::kFreeChipTemplatePrefix + std::to_string(level)));
  bindCards(root);
}

// --- seats -----------------------------------------------------------------------

void BaccaratTableManager::initSeatData() {
  _seatDatas.fill(SeatData{});
}

SeatData* BaccaratTableManager::seatOfAvatar(AVATAR_TYPE avatar) {
  // Shares the lookup and its warning with the const overload. Casting const away is valid because
  // this overload runs only on a non-const manager.
  return const_cast<SeatData*>(std::as_const(*this).seatOfAvatar(avatar));
}

// Seats are stored by show position, not by avatar type, so the type goes through
// showIndexOfAvatar. COUNT and other values outside the seated range are logged and give null,
// which callers must check.
const SeatData* BaccaratTableManager::seatOfAvatar(AVATAR_TYPE avatar) const {
  if (!isSeatedAvatar(avatar)) {
    engine::Log::warning("no seat for avatar type " + avatarText(avatar));
    return nullptr;
  }
  return &_seatDatas[static_cast<std::size_t>(showIndexOfAvatar(avatar))];
}

// Goes from a seat number to the avatar that shows it: an entry with seat number 4 and show index
// 2 gives userTypeByShowIndex(2). Negative numbers mean no seat and are turned away without a
// warning.
std::optional<AVATAR_TYPE> BaccaratTableManager::avatarOfSeatNumber(int seatIndex) const {
  if (seatIndex < 0) return std::nullopt;
  std::optional<int> showIndex;
  for (const SeatData& seat : _seatDatas)
    if (seat._iSeatIndex == seatIndex) showIndex = seat._iShowIndex;
  if (!showIndex) return std::nullopt;
  // A record can hold a seat number without a usable show index, so the range is checked before
  // the conversion.
  if (*showIndex < 0 || *showIndex >= kNumberOfSeats) {
    engine::Log::warning("seat " + std::to_string(seatIndex) + " has no show position");
    return std::nullopt;
  }
  return userTypeByShowIndex(*showIndex);
}

void BaccaratTableManager::allocateSeatData(AVATAR_TYPE avatar, const SeatData& data) {
  if (SeatData* seat = seatOfAvatar(avatar)) seat->allocateFrom(data);
}

void BaccaratTableManager::clearSeatDataForUser(AVATAR_TYPE avatar) {
  // Resets the record only; hiding the avatar object is up to enableAvatar.
  if (SeatData* seat = seatOfAvatar(avatar)) *seat = SeatData{};
}

void BaccaratTableManager::clearSeatDataForUser(int seatIndex) {
  if (auto avatar = avatarOfSeatNumber(seatIndex)) return clearSeatDataForUser(*avatar);
  engine::Log::warning("no seat holds seat number " + std::to_string(seatIndex));
}

void BaccaratTableManager::clearChipsForUser(int seatIndex) {
  if (auto avatar = avatarOfSeatNumber(seatIndex)) return clearChipsForUser(*avatar);
  engine::Log::warning("no seat holds seat number " + std::to_string(seatIndex));
}

// An unknown seat number gives 0, which is also the player's own position. Where the two must be
// told apart, use avatarOfSeatNumber, which returns nullopt.
int BaccaratTableManager::findShowIndexFromSeatIndex(int seatIndex) const {
  int showIndex = 0;
  if (seatIndex < 0) return showIndex;
  for (const SeatData& seat : _seatDatas)
    if (seat._iSeatIndex == seatIndex) showIndex = seat._iShowIndex;
  return showIndex;
}

AVATAR_TYPE BaccaratTableManager::findAvatarTypeBySeatIndex(int seatIndex) const {
  // Tested before the lookup because avatarOfSeatNumber rejects all negative numbers. Only -1
  // stands for the dealer; -2 or an unknown number ends as COUNT, which seatOfAvatar refuses.
  if (seatIndex == -1) return AVATAR_TYPE::AvatarDealer;
  return avatarOfSeatNumber(seatIndex).value_or(AVATAR_TYPE::COUNT);
}

// The first record with this id wins, and COUNT means nobody has it.
AVATAR_TYPE BaccaratTableManager::userTypeByID(const std::string& id) const {
  for (const SeatData& seat : _seatDatas)
    if (seat._strUserid == id) return seat._eUserType;
  return AVATAR_TYPE::COUNT;
}

std::string BaccaratTableManager::findUserNicknameByID(const std::string& id) const {
  for (const SeatData& seat : _seatDatas)
    if (seat._strUserid == id) return seat._strNickname;
  return {};
}

std::string BaccaratTableManager::findContryCodeByID(const std::string& id) const {
  for (const SeatData& seat : _seatDatas)
    if (seat._strUserid == id) return seat._strCountryCode;
  return {};
}

int BaccaratTableManager::findAvatarSeatIndex(AVATAR_TYPE avatar) const {
  const SeatData* seat = seatOfAvatar(avatar);
  // -1 stands for no seat here, while findAvatarTypeBySeatIndex reads -1 as the dealer, so an
  // empty seat's result must not be fed back into it.
  return seat ? seat->_iSeatIndex : -1;
}

std::string BaccaratTableManager::findUserIDOfAvatar(AVATAR_TYPE avatar) const {
  const SeatData* seat = seatOfAvatar(avatar);
  return seat ? seat->_strUserid : std::string();
}

// Returns a reference and so can't report a miss: 0, negative and too large positions all give the
// first entry, and a write through the result then changes the player's record.
SeatData& BaccaratTableManager::findSeatDataByShowIndex(int showIndex) {
  if (showIndex >= 1 && showIndex < kNumberOfSeats)
    return _seatDatas[static_cast<std::size_t>(showIndex)];
  return _seatDatas[0];
}

int BaccaratTableManager::findPlayerSeatIndex() const {
  return _seatDatas[0]._iSeatIndex;
}

// Gives the lowest free position from 1 up; position 0 is left out because it belongs to the
// player. If 1 and 2 are taken and entry 3 has show index -1, the answer is 3. Nothing is
// reserved, so a second call before the seat is filled gives the same position.
int BaccaratTableManager::generateShowIndexFromSeatIndex(int /*seatIndex*/) const {
  for (int k = 1; k < kNumberOfSeats; ++k)
    if (_seatDatas[static_cast<std::size_t>(k)]._iShowIndex == -1) return k;
  engine::Log::warning("every place at the table is taken");
  return -1;
}

bool BaccaratTableManager::isAvatarDisplaying(AVATAR_TYPE avatar) const {
  const SeatData* seat = seatOfAvatar(avatar);
  return seat && seat->_iSeatIndex >= 0;
}

int BaccaratTableManager::numberOfPlayerInGame() const {
  int count = 0;
  // Adds 1 for each true comparison. This counts any number other than -1, whereas
  // findNumberOfPlayersOnGame needs 0 or more, so they differ for values below -1.
  for (const SeatData& seat : _seatDatas) count += seat._iSeatIndex != -1;
  return count;
}

int BaccaratTableManager::findNumberOfPlayersOnGame() const {
  int count = 0;
  for (const SeatData& seat : _seatDatas) count += seat._iSeatIndex >= 0;
  return count;
}

// --- avatars ---------------------------------------------------------------------

engine::Transform* BaccaratTableManager::findAvatar(AVATAR_TYPE avatar) const {
  // The dealer has no entry in the avatar list, so asking for it is normal and gives null without
  // a warning.
  if (avatar == AVATAR_TYPE::AvatarDealer) return nullptr;
  const auto index = static_cast<std::size_t>(avatar);
  // The order of the tests matters: a negative type has become a huge index by now, and the list
  // may only be read after both range checks.
  if (!isSeatedAvatar(avatar) || index >= _avatarList.size() || !_avatarList[index]) {
    engine::Log::warning("no avatar object for avatar type " + avatarText(avatar));
    return nullptr;
  }
  return &_avatarList[index]->transform();
}

engine::Transform* BaccaratTableManager::findPlayerAvatar() const {
  return findAvatar(AVATAR_TYPE::AvatarPlayer);
}

std::vector<engine::Transform*> BaccaratTableManager::findAllAvatars() const {
  std::vector<engine::Transform*> avatars;
  // Avatars that aren't found stay in the list as null, which keeps the index equal to the avatar
  // type. Callers must check each entry.
  for (int i = 0; i < static_cast<int>(AVATAR_TYPE::COUNT); ++i)
    avatars.push_back(findAvatar(static_cast<AVATAR_TYPE>(i)));
  return avatars;
}

void BaccaratTableManager::enableAvatar(AVATAR_TYPE avatar, bool enable) {
  engine::Transform* object = findAvatar(avatar);
  if (!object) return;
  object->gameObject().setActive(enable);
  // The object is switched in any case, but its labels are refreshed only while the manager itself
  // is enabled.
  if (enabled()) updateAvatarUIInfo(avatar);
}

void BaccaratTableManager::updateAvatarUIInfo(AVATAR_TYPE avatar) {
  engine::Transform* object = findAvatar(avatar);
  const SeatData* seat = seatOfAvatar(avatar);
  if (!object || !seat) return;
  for (ui::UILabel* label : labelsTagged(*object, kAvatarNickTag)) {
    label->supportEncoding = false;  // a nickname is shown as the user typed it
    label->text = seat->_strNickname;
  }
  const std::string chips = ChipAmountConverter::thousandsSeparator(seat->_lChipHoldingAmount);
  // Fills all chip labels under the avatar, while updateAvatarChipAmountLabel changes only the
  // first one.
  for (ui::UILabel* label : labelsTagged(*object, kAvatarChipTag)) label->text = chips;
}

void BaccaratTableManager::updateAvatarChipAmountLabel(AVATAR_TYPE avatar) {
  engine::Transform* object = findAvatar(avatar);
  const SeatData* seat = seatOfAvatar(avatar);
  if (!object || !seat) return;
  auto labels = labelsTagged(*object, kAvatarChipTag);
  if (!labels.empty())
    labels.front()->text = ChipAmountConverter::thousandsSeparator(seat->_lChipHoldingAmount);
}

ui::UISprite* BaccaratTableManager::findAvatarTexutre(AVATAR_TYPE avatar) const {
  engine::Transform* object = findAvatar(avatar);
  engine::GameObject* picture = object ? findNamed(*object, scene::kAvatarTextureName) : nullptr;
  return picture ? picture->getComponent<ui::UISprite>() : nullptr;
}

// Each avatar is set on every call, so marks from an earlier pair of drivers disappear. With
// player driver 3 and banker driver -1, the avatar at seat 3 gets a black nickname and the player
// sprite, and the others get white nicknames and hidden headers.
void BaccaratTableManager::updateAvatarAsDriver(int playerDriverIndex, int bankerDriverIndex) {
  const std::optional<AVATAR_TYPE> playerDriver = avatarOfSeatNumber(playerDriverIndex);
  const std::optional<AVATAR_TYPE> bankerDriver = avatarOfSeatNumber(bankerDriverIndex);
  for (int i = 0; i < static_cast<int>(AVATAR_TYPE::COUNT); ++i) {
    const auto avatar = static_cast<AVATAR_TYPE>(i);
    // An empty optional never equals an avatar type, so a missing driver marks nobody. If one seat
    // drives both sides, the player sprite is chosen below.
    const bool drivesPlayer = playerDriver == avatar;
    const bool isDriver = drivesPlayer || bankerDriver == avatar;
    if (engine::Transform* object = findAvatar(avatar))
      for (ui::UILabel* label : labelsTagged(*object, kAvatarNickTag))
        label->color = isDriver ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    // The header is handled apart from the avatar object, so a missing avatar doesn't skip it.
    if (static_cast<std::size_t>(i) >= _avatarHeaderSprites.size()) continue;
    ui::UISprite* header = _avatarHeaderSprites[static_cast<std::size_t>(i)];
    if (!header) continue;
    header->gameObject().setActive(isDriver);
    header->setVisible(isDriver);
    if (isDriver)
      header->spriteName = drivesPlayer ? scene::kPlayerDriverSprite : scene::kBankerDriverSprite;
  }
}

std::vector<engine::Transform*> BaccaratTableManager::findChipAnimationObjsForAvatar(
    AVATAR_TYPE avatar) {
  constexpr std::size_t kPerAvatar = 3;
  // Each avatar type owns three neighbouring entries: type 2 starts at 6 and uses 6, 7 and 8.
  const std::size_t first = static_cast<std::size_t>(avatar) * kPerAvatar;
  if (!isSeatedAvatar(avatar) || first + kPerAvatar > _objectsForChipAnimation.size()) {
    engine::Log::warning("no chip animation objects for avatar type " + avatarText(avatar));
    return {};
  }
  std::vector<engine::Transform*> objects;
  for (std::size_t i = first; i < first + kPerAvatar; ++i) {
    engine::Transform* object = _objectsForChipAnimation[i];
    if (!object) continue;
    // The lookup also puts each object back at its starting height, so calling it during a running
    // animation would move the chips. Missing objects are skipped, and fewer than three may be
    // returned.
    object->localPosition.y = kInitialYPositionOfChipAniObj;
    objects.push_back(object);
  }
  return objects;
}

engine::GameObject* BaccaratTableManager::findChipPurchasedTemplateForAvatarEffect(
    std::int64_t amount) const {
  // An amount of 500 becomes CHIP_500 and is compared with the enum names without regard to case.
  // The comparison includes the length, so CHIP_50 doesn't match CHIP_500. An amount with no
  // matching name gives null.
  const std::string wanted = "CHIP_" + std::to_string(amount);
  for (int i = 0; i < static_cast<int>(PURCHASED_CHIP_TYPE::COUNT); ++i) {
    const std::string_view name = engine::enumName(static_cast<PURCHASED_CHIP_TYPE>(i));
    const bool same = std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(),
                                 [](char a, char b) { return std::toupper(a) == std::toupper(b); });
    if (!same) continue;
    if (static_cast<std::size_t>(i) < _purchaseChipTemplates.size())
      return _purchaseChipTemplates[static_cast<std::size_t>(i)];
    break;
  }
  return nullptr;
}

engine::GameObject* BaccaratTableManager::findFreeChipsTemplateForAvatarEffect(
    AVATAR_TYPE avatar) const {
  const SeatData* seat = seatOfAvatar(avatar);
  if (!seat) return nullptr;
  // Levels 0 and 1 share the first template, and level 3 uses entry 2. Widening before the
  // subtraction keeps the smallest int level from overflowing; negative levels then fail the range
  // check.
  const std::int64_t index = seat->_iLevel == 0 ? 0 : std::int64_t{seat->_iLevel} - 1;
  if (index < 0 || index >= static_cast<std::int64_t>(_freeChipTemplates.size())) {
    engine::Log::warning("no refill chip for level " + std::to_string(seat->_iLevel));
    return nullptr;
  }
  return _freeChipTemplates[static_cast<std::size_t>(index)];
}

}  // namespace table
