// BaccaratTableManager: card places and objects, result pictures, the
// marking-card forwarding and the camera.
#include <string>

#include "engine/CameraProjection.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Services.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "frame/DefineManager/CustomLayers.h"
#include "table/BaccaratTableManager.h"

namespace table {

namespace {
// Depth-first search that tests the root itself before its children. The first match wins, so if
// two objects share a name, the one met earlier in the tree is returned.
engine::GameObject* findNamed(engine::Transform& root, std::string_view name) {
  if (root.gameObject().name() == name) return &root.gameObject();
  for (engine::Transform* child : root.children())
    if (auto* found = findNamed(*child, name)) return found;
  return nullptr;
}

// Passes null through, so a name that was not found ends up as an empty reference and not as a
// dereferenced null.
engine::Transform* transformOf(engine::GameObject* object) {
  return object ? &object->transform() : nullptr;
}

// Bounds-checked read of a bound list. An empty slot counts as missing just like an index outside
// the list, and both are logged with the kind of thing sought.
template <class T>
T* entry(const std::vector<engine::Ref<T>>& list, int index, const char* what) {
  // The range tests come first because the last test already reads the slot.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[index]) {
    engine::Log::warning(std::string("no ") + what + " at " + std::to_string(index));
    return nullptr;
  }
  return list[static_cast<std::size_t>(index)];
}

int positionIndex(CARD_POSITION_NAME position) {
  return static_cast<int>(position);
}

// Finds a card place by its name below one side's spot. The position doubles as an index into the
// name table, so it is range-checked before that table is read.
engine::Transform* cardPositionUnder(const engine::Ref<engine::Transform>& spot,
                                     CARD_POSITION_NAME position) {
  const int index = positionIndex(position);
  if (!spot || index < 0 || index >= kCardPositionCount) {
    engine::Log::warning("no card position " + std::to_string(index));
    return nullptr;
  }
  return spot->find(scene::kCardPositionNames[static_cast<std::size_t>(index)]);
}

// Switches every bound picture on or off in one pass, so at most one stays visible. An index that
// matches no slot, such as -1, hides them all.
void showOnly(const std::vector<engine::Ref<engine::GameObject>>& objects, int shown) {
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (objects[i]) objects[i]->setActive(static_cast<int>(i) == shown);
}
}  // namespace

// Fills the references that the lookups below depend on, so it has to run before them. Each list
// is assigned or cleared first, which lets a second call rebind without leaving old entries
// behind.
void BaccaratTableManager::bindCards(engine::Transform& root) {
  playerCardSpot = transformOf(findNamed(root, scene::kPlayerCardSpotName));
  bankerCardSpot = transformOf(findNamed(root, scene::kBankerCardSpotName));
  // All slots exist from the start and begin empty. A template that never turns up leaves a null
  // slot, which findCardTemplateByCard reports when that card is asked for.
  _cardTemplates.assign(kCardTemplateCount, nullptr);
  // Each template is compared with the texture name of every shape and number, numbers counting
  // from 1. If two templates carry the same name, the later one takes the slot.
  for (engine::GameObject* tpl : root.gameObject().world().templateRoots())
    for (int shape = 0; shape < static_cast<int>(CARD_SHAPE::COUNT); ++shape)
      for (int number = 1; number <= kCardsPerShape; ++number) {
        // The slot comes from the card's own templateIndex, the same call findCardTemplateByCard
        // uses, so filling and reading agree on the order.
        const BaccaratCard card(static_cast<CARD_SHAPE>(shape), static_cast<CARD_NUMBER>(number));
        if (tpl->name() == card.cardTextureName())
          _cardTemplates[static_cast<std::size_t>(*card.templateIndex())] = tpl;
      }
  // Collects the objects named prefix0, prefix1 and so on up to count - 1. A missing one still
  // adds an empty entry, so entry i keeps belonging to number i.
  auto transforms = [&](const std::string& prefix, int count) {
    std::vector<engine::Ref<engine::Transform>> out;
    for (int i = 0; i < count; ++i)
      out.emplace_back(transformOf(findNamed(root, prefix + std::to_string(i))));
    return out;
  };
  // Same numbering rule as above, keeping the object instead of its transform.
  auto objects = [&](const std::string& prefix, int count) {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (int i = 0; i < count; ++i) out.emplace_back(findNamed(root, prefix + std::to_string(i)));
    return out;
  };
  // The squeeze markers lie in blocks of kCardPositionCount, one place after another. The two
  // squeeze lookups compute their indices from that layout, so the numbering in the scene must
  // follow it.
  _squeezeCardMyOpenPositions = transforms(scene::kSqueezeMyOpenPrefix, scene::kSqueezeMyOpenCount);
  _squeezeCardOtherOpenPositions =
      transforms(scene::kSqueezeOtherOpenPrefix, scene::kSqueezeOtherOpenCount);
  _playerScores = objects(scene::kPlayerScorePrefix, scene::kScoreCount);
  _bankerScores = objects(scene::kBankerScorePrefix, scene::kScoreCount);
  // Marking cards are gathered by tag from the whole world, not only from below root.
  _markingCards.clear();
  for (engine::GameObject* card :
       root.gameObject().world().findAllWithTag(scene::kTableMarkingCardTag))
    _markingCards.emplace_back(card);
}

// --- card places -----------------------------------------------------------------

engine::Transform* BaccaratTableManager::findPlayerCardPosition(CARD_POSITION_NAME position) const {
  return cardPositionUnder(playerCardSpot, position);
}

engine::Transform* BaccaratTableManager::findBankerCardPosition(CARD_POSITION_NAME position) const {
  return cardPositionUnder(bankerCardSpot, position);
}

// Takes the position first and the side second, the reverse of findCard. Anything but Player or
// Banker is logged as an error and gives null.
engine::Transform* BaccaratTableManager::findCardPositionOf(CARD_POSITION_NAME position,
                                                            SPOT_TYPE side) const {
  if (side == SPOT_TYPE::Banker) return findBankerCardPosition(position);
  if (side == SPOT_TYPE::Player) return findPlayerCardPosition(position);
  engine::Log::error("Invalid Card position input: Select only Player or Banker");
  return nullptr;
}

// Returns the first live card lying directly on the place; cards nested deeper are not seen. Null
// means either that the place is missing or that it holds no card.
engine::GameObject* BaccaratTableManager::findCard(SPOT_TYPE side,
                                                   CARD_POSITION_NAME position) const {
  engine::Transform* place = findCardPositionOf(position, side);
  if (!place) return nullptr;
  // A destroyed object can remain a child until it is really removed, so it is skipped here;
  // otherwise an emptied place could still appear occupied.
  for (engine::Transform* child : place->children())
    if (child->gameObject().tag() == TAG_CARD && !child->gameObject().isDestroyed())
      return &child->gameObject();
  return nullptr;
}

// Null has two causes, both logged: the card has no template index, or its slot was never filled
// by bindCards.
engine::GameObject* BaccaratTableManager::findCardTemplateByCard(const BaccaratCard& card) const {
  const std::optional<int> index = card.templateIndex();
  if (!index) {
    engine::Log::warning("no card template for " + card.Description());
    return nullptr;
  }
  return entry(_cardTemplates, *index, "card template");
}

void BaccaratTableManager::changeCardTexture(engine::GameObject* cardObject,
                                             const BaccaratCard& card) const {
  // An empty texture name means the card has no face to show. Stopping here leaves the present
  // picture in place instead of assigning an empty sprite name.
  const std::string texture = card.cardTextureName();
  if (!cardObject || texture.empty()) {
    engine::Log::warning("no card face to show for " + card.Description());
    return;
  }
  // The face is the second picture of the card; the back stays as it is.
  std::vector<ui::UISprite*> pictures = cardObject->getComponentsInChildren<ui::UISprite>(true);
  // The face is read at index 1, so fewer than two pictures would run past the end of the list.
  if (pictures.size() < 2) {
    engine::Log::warning("card object " + cardObject->name() + " has no face");
    return;
  }
  pictures[1]->spriteName = texture;
}

// Each side owns one block of markers: the index is side * kCardPositionCount + position. With a
// side value of 1 and a position of 2 that is kCardPositionCount + 2.
std::optional<glm::vec3> BaccaratTableManager::findMySqueezeCardPosition(
    SPOT_TYPE side, CARD_POSITION_NAME position) const {
  if (side == SPOT_TYPE::Tie) {
    engine::Log::error("Invalid Card position input: Select only Player or Banker");
    return std::nullopt;
  }
  const int index = positionIndex(position) + static_cast<int>(side) * kCardPositionCount;
  // The position is checked by itself because a value that is too large could still give a valid
  // index, but in the other side's block.
  if (positionIndex(position) < 0 || positionIndex(position) >= kCardPositionCount)
    return std::nullopt;
  engine::Transform* marker = entry(_squeezeCardMyOpenPositions, index, "squeeze marker");
  if (!marker) return std::nullopt;
  return marker->position();
}

// Turns a marker seen by the GUI camera into a world point for the other camera: marker to screen
// pixel, pixel to ray, ray to the first hit. The side is ignored, so both sides share an avatar's
// markers.
std::optional<glm::vec3> BaccaratTableManager::findOtherSqueezeCardPosition(
    AVATAR_TYPE avatar, SPOT_TYPE /*side*/, CARD_POSITION_NAME position) const {
  int other = static_cast<int>(avatar);
  // These two avatars move down by one, so their blocks begin one block earlier than their enum
  // values alone would give.
  if (avatar == AVATAR_TYPE::Avatar4 || avatar == AVATAR_TYPE::Avatar5) other -= 1;
  const bool isOther = avatar == AVATAR_TYPE::Avatar1 || avatar == AVATAR_TYPE::Avatar2 ||
                       avatar == AVATAR_TYPE::Avatar4 || avatar == AVATAR_TYPE::Avatar5;
  const int p = positionIndex(position);
  if (!isOther || p < 0 || p >= kCardPositionCount) {
    engine::Log::warning("no squeeze marker for avatar type " +
                         std::to_string(static_cast<int>(avatar)));
    return std::nullopt;
  }
  engine::Transform* marker =
      entry(_squeezeCardOtherOpenPositions, other * kCardPositionCount + p, "squeeze marker");
  // Both cameras are needed, one to project the marker and one to cast the ray, so without either
  // there is no position.
  if (!marker || !guiCamera || !worldCameraOver2D) return std::nullopt;
  const engine::ScreenInfo info = engine::Services::deviceInfo().screen();
  const glm::ivec2 screen{info.width, info.height};
  const glm::vec3 onScreen = engine::worldToScreenPoint(*guiCamera, marker->position(), screen);
  // Only the pixel's x and y go into the ray; the depth from the first camera has no meaning for
  // the second.
  const engine::Ray ray = engine::screenPointToRay(*worldCameraOver2D, glm::vec2(onScreen), screen);
  // The inverted mask lets the ray hit every layer except the one of the over-2D camera, so
  // objects on that layer cannot stop it.
  const unsigned mask =
      ~engine::Layers::mask(DefineManager::CustomLayers::worldCameraOver2DLayer());
  const auto hit = engine::raycast(world(), ray, kSqueezeRayLength, mask);
  // Nothing within kSqueezeRayLength means no position, and callers must handle the empty result.
  if (!hit) return std::nullopt;
  return hit->point;
}

// --- result pictures -------------------------------------------------------------

void BaccaratTableManager::enableCardResultTexture(CARD_RESULT_TYPE type, int result) {
  if (type != CARD_RESULT_TYPE::Player && type != CARD_RESULT_TYPE::Banker) {
    engine::Log::warning("no result pictures of type " + std::to_string(static_cast<int>(type)));
    return;
  }
  const auto& pictures = type == CARD_RESULT_TYPE::Player ? _playerScores : _bankerScores;
  // -1 is the agreed value for no picture and stays silent. Another total outside the list is
  // logged but still passed on, which hides all pictures rather than leaving an old result on
  // show.
  if (result != -1 && (result < 0 || static_cast<std::size_t>(result) >= pictures.size()))
    engine::Log::warning("no result picture for a total of " + std::to_string(result));
  showOnly(pictures, result);
}

// Relies on -1 matching no picture index.
void BaccaratTableManager::disableCardResultTexture(CARD_RESULT_TYPE type) {
  enableCardResultTexture(type, -1);
}

// --- marking cards ---------------------------------------------------------------

void BaccaratTableManager::updateMarkingCard(MarkingCardResult result, MarkingCardPair pairType,
                                             bool isNatural, bool didUserWin) {
  // The four values travel as one hand, because a message to a marking card carries a single
  // argument. References whose card is gone are skipped.
  const MarkingCardHand hand{result, pairType, isNatural, didUserWin};
  for (auto& card : _markingCards)
    if (card) card->sendMessage(kAddHandFromTableOperation, hand);
}

void BaccaratTableManager::updateMarkingCardWithResultFromServer(int result) {
  for (auto& card : _markingCards)
    if (card) card->sendMessage(kResultFromServerOperation, result);
}

void BaccaratTableManager::clearMarkingCard() {
  for (auto& card : _markingCards)
    if (card) card->sendMessage(kClearMarkingCardOperation);
}

void BaccaratTableManager::updateNaturalCount(int numOfNatural) {
  for (auto& card : _markingCards)
    if (card) card->sendMessage(kUpdateNaturalCountOperation, numOfNatural);
}

void BaccaratTableManager::displayMarkingCard(bool /*shouldDisplay*/) {}

// --- camera ----------------------------------------------------------------------

engine::Routine BaccaratTableManager::performCameraShakingEffect() {
  // Runs as a routine: raise the camera, wait, lower it, wait. Without a main camera it ends at
  // once.
  engine::Camera* camera = mainCamera;
  if (!camera) co_return;
  engine::GameObject& object = camera->gameObject();
  engine::TweenArgs up;
  // The target is built from the stored origin and not from the current position, so repeated
  // shakes cannot make the camera creep upwards.
  up.to = _kCameraOrigin + glm::vec3(0, kCameraShakeHeight, 0);
  up.time = kCameraShakeUpDuration;
  world().tweens().moveTo(object, up);
  // Starting a tween does not block, so the routine waits out its duration before sending the
  // camera back.
  co_yield engine::WaitForSeconds{kCameraShakeUpDuration};
  // The camera may have disappeared during the wait, and the object reference taken earlier would
  // then be invalid.
  if (!mainCamera) co_return;
  engine::TweenArgs back;
  back.to = _kCameraOrigin;
  back.time = kCameraShakeBackDuration;
  world().tweens().moveTo(object, back);
  // The last wait makes the routine end only when the camera is due back at its origin.
  co_yield engine::WaitForSeconds{kCameraShakeBackDuration};
}

void BaccaratTableManager::adjustCameraView(glm::ivec2 screen) {
  // The cast forces a fractional ratio: 1024 by 768 gives about 1.33, where integer division would
  // give 1. A height of zero yields 0 and avoids the division.
  const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / screen.y : 0.0f;
  // Wider screens leave both cameras untouched. The values are set and not added, so repeated
  // calls on a narrow screen give the same view.
  if (aspect <= kNarrowScreenAspect) {
    for (engine::Camera* camera : {mainCamera.get(), worldCameraOver2D.get()}) {
      if (!camera) continue;
      engine::CameraLens::of(*camera).fieldOfView = kNarrowScreenFieldOfView;
      camera->transform().localPosition.z = kNarrowScreenCameraZ;
    }
  }
  // Read after the adjustment above, so a shake returns to the adjusted place. Call this while the
  // camera is at rest, or a raised position becomes the origin.
  if (mainCamera) _kCameraOrigin = mainCamera->transform().position();
}

}  // namespace table
