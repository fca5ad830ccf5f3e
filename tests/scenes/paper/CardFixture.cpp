/*
 * Turns a paper card into plain values that tests can compare, explains how two such values
 * differ, and builds and feeds the cards under test. A picture is gathered by walking the card's
 * mark lists and scene objects; the comparison then goes through two pictures road by road and
 * writes text only for what differs. The fixture installs its own settings store and empties
 * process-wide state before and after a test, because cards share a static six-card list and a
 * setting event.
 */
#include "CardFixture.h"

#include <sstream>

#include "engine/Services.h"
#include "frame/DefineManager/Ratio.h"
#include "scenes/PaperBuilder.h"
#include "table/BaccaratTableManager.h"
#include "ui/UIWidget.h"

namespace roadtest {

std::string drawnFlags(const MarkList& list) {
  std::string out;
  for (const auto& entry : list) out += entry.gameObject ? 'D' : '-';
  return out;
}

std::vector<engine::GameObject*> liveChildren(const engine::Transform* parent) {
  std::vector<engine::GameObject*> out;
  if (!parent) return out;
  // Destroyed children can still be listed here, so they are skipped; counting them would make a
  // card that was just undone differ from one that never had the hand.
  for (engine::Transform* child : parent->children())
    if (!child->gameObject().isDestroyed()) out.push_back(&child->gameObject());
  return out;
}

ui::UISprite* sprite(const engine::GameObject* mark, const char* child) {
  // A missing child and a child without the component both come back as null, so a test that
  // dereferences the result relies on the child being there.
  engine::GameObject* found = mark ? mark->findChild(child) : nullptr;
  return found ? found->getComponent<ui::UISprite>() : nullptr;
}

ui::UILabel* label(const engine::GameObject* mark, const char* child) {
  engine::GameObject* found = mark ? mark->findChild(child) : nullptr;
  return found ? found->getComponent<ui::UILabel>() : nullptr;
}

namespace {

// Walks depth first, an object's own widgets before those of its children, and builds paths such
// as "Mark" or "Mark/" plus a child's name. compareWidgets() pairs the results by position, so the
// order has to stay the same between two pictures.
void collectWidgets(const engine::GameObject& object, const std::string& path,
                    std::vector<WidgetLook>& out) {
  for (ui::UIWidget* widget : object.getComponents<ui::UIWidget>()) {
    WidgetLook look;
    look.object = path;
    look.visible = widget->visible();
    look.color = widget->color;
    if (auto* s = dynamic_cast<ui::UISprite*>(widget)) look.spriteName = s->spriteName;
    if (auto* l = dynamic_cast<ui::UILabel*>(widget)) look.text = l->text;
    out.push_back(look);
  }
  for (engine::Transform* child : object.transform().children())
    if (!child->gameObject().isDestroyed())
      collectWidgets(
          child->gameObject(),
          path.empty() ? child->gameObject().name() : path + "/" + child->gameObject().name(), out);
}

// Which icon template of the group a template or a copy of it is.
std::string iconKind(const BaccaratMarkingCard& card, ChineseGroup group,
                     const engine::GameObject* object, bool isCopy) {
  if (!object) return "";
  for (MarkType kind : {MarkType::Player, MarkType::Banker}) {
    const engine::GameObject* tpl = card.chineseGroupTemplate(group, kind, true);
    if (!tpl) continue;
    // A template is recognised by its address. A copy has another address, so its name has to do:
    // the template's name followed by "(Clone)".
    if (isCopy ? object->name() == tpl->name() + "(Clone)" : object == tpl)
      return derivedLetter(kind);
  }
  return "?";
}

MarkLook lookOf(const BaccaratMarkingCard& card, const roads::MarkEntry& entry, bool keepsWin,
                int derivedGroup, bool widgets) {
  MarkLook look;
  const Mark& m = entry.model;
  look.type = m.TypeOfMark();
  look.pair = m.TypeOfPair();
  look.actualRow = m.ActualRow();
  look.actualColumn = m.ActualColumn();
  look.markedRow = m.MarkedRow();
  look.markedColumn = m.MarkedColumn();
  look.natural = m.IsNatural();
  look.win = keepsWin && m.DidUserWin();
  look.number = m.WinningNumber();
  if (engine::GameObject* drawn = entry.gameObject.get()) {
    look.drawn = true;
    look.active = drawn->activeSelf();
    look.position = drawn->transform().localPosition;
    if (widgets) collectWidgets(*drawn, "", look.widgets);
  }
  look.hasScript = static_cast<bool>(entry.script);
  // derivedGroup is 0 for roads without predictions and 1 to 3 for the derived ones, which makes
  // it usable as the group number here.
  if (derivedGroup > 0)
    look.predictIcon = iconKind(card, static_cast<ChineseGroup>(derivedGroup),
                                entry.predictGameObject.get(), false);
  return look;
}

std::vector<MarkLook> looksOf(const BaccaratMarkingCard& card, const MarkList& list, bool keepsWin,
                              int derivedGroup, bool widgets) {
  std::vector<MarkLook> out;
  out.reserve(list.size());
  for (const auto& entry : list)
    out.push_back(lookOf(card, entry, keepsWin, derivedGroup, widgets));
  return out;
}

}  // namespace

std::string predicted(const BaccaratMarkingCard& card, ChineseGroup group, MarkType side) {
  // Index 0 holds the Player side and 1 the Banker side; a side that is not Player reads the
  // Banker's.
  const auto& prepared = card._arPrediction[side == MarkType::Player ? 0 : 1];
  auto it = prepared.find(BaccaratMarkingCard::predictionKeyForGroup(group));
  return it == prepared.end() ? "" : derivedLetter(it->second.model.TypeOfMark());
}

std::string shownIcon(const BaccaratMarkingCard& card, ChineseGroup group, MarkType side) {
  const auto& places =
      side == MarkType::Player ? card.playerPredictionTransforms : card.bankerPredictionTransforms;
  // Group numbers start at 1 and the places at 0, so Group1 reads places[0]. A group number of 0
  // would wrap to a huge index and be turned away by the size check below.
  const std::size_t i = static_cast<std::size_t>(group) - 1;
  if (i >= places.size()) return "";
  const auto icons = liveChildren(places[i].get());
  if (icons.empty()) return "";
  // Two icons in one place are reported as "2 icons", so an old icon left behind shows up as a
  // difference instead of being masked by the first one.
  if (icons.size() > 1) return std::to_string(icons.size()) + " icons";
  const std::string kind = iconKind(card, group, icons.front(), true);
  return icons.front()->activeSelf() ? kind : kind + " (hidden)";
}

Picture picture(const BaccaratMarkingCard& card, bool widgets) {
  Picture p;
  p.original = looksOf(card, card.originalMarksList, true, 0, widgets);
  for (int g = 0; g < 3; ++g) {
    const ChineseGroup group = roads::kChineseGroups[g];
    p.groups[static_cast<std::size_t>(g)] =
        looksOf(card, card.markListForGroup(group), false, g + 1, widgets);
    for (int side = 0; side < 2; ++side) {
      // A side holds one prepared mark or none. It goes into a vector so that compareMarks() can
      // treat it like a road and report a lost prediction as "1 entries, now 0".
      const auto& prepared = card._arPrediction[static_cast<std::size_t>(side)];
      if (auto it = prepared.find(BaccaratMarkingCard::predictionKeyForGroup(group));
          it != prepared.end())
        p.prepared[static_cast<std::size_t>(g)][static_cast<std::size_t>(side)].push_back(
            lookOf(card, it->second, false, g + 1, widgets));
      p.icons[static_cast<std::size_t>(g)][static_cast<std::size_t>(side)] =
          shownIcon(card, group, side == 0 ? MarkType::Player : MarkType::Banker);
    }
  }
  if (card._eDisplayType == DisplayType::Expert)
    p.six = looksOf(card, BaccaratMarkingCard::sixCardMarksList, false, 0, widgets);
  p.counts = card.resultCounts();
  for (const auto& l : card.resultCountLabels) p.countLabels.push_back(l ? l->text : "(none)");
  if (card._lbPredictionP) p.captionP = card._lbPredictionP->color;
  if (card._lbPredictionB) p.captionB = card._lbPredictionB->color;
  const engine::Transform* roadsOfCard[] = {
      card.originalMarkingCard.get(), card.derivedRoads[0].card.get(),
      card.derivedRoads[1].card.get(), card.derivedRoads[2].card.get(), card.sixMarkingCard.get()};
  for (std::size_t i = 0; i < 5; ++i)
    p.liveObjects[i] = static_cast<int>(liveChildren(roadsOfCard[i]).size());
  return p;
}

namespace {

std::string describe(const engine::Color& c) {
  std::ostringstream out;
  out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  return out.str();
}

std::string describe(const glm::vec3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

std::string describe(const MarkLook& m) {
  std::ostringstream out;
  out << resultLetter(m.type) << " pair " << static_cast<int>(m.pair) << " actual (" << m.actualRow
      << "," << m.actualColumn << ") marked (" << m.markedRow << "," << m.markedColumn
      << ") natural " << m.natural << " win " << m.win << " number " << m.number
      << (m.drawn ? " drawn at " + describe(m.position) : std::string(" not drawn"))
      << (m.drawn && !m.active ? " hidden" : "") << (m.hasScript ? " script" : "")
      << (m.predictIcon.empty() ? "" : " icon " + m.predictIcon);
  return out.str();
}

void compareWidgets(const std::string& where, const std::vector<WidgetLook>& a,
                    const std::vector<WidgetLook>& b, std::ostringstream& out) {
  // Widgets are paired by position, so after one was added or removed the pairs would no longer
  // belong together; only the two sizes are reported.
  if (a.size() != b.size()) {
    out << where << ": " << a.size() << " widgets, now " << b.size() << "\n";
    return;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    out << where << " widget \"" << a[i].object << "\":";
    if (a[i].object != b[i].object) out << " now \"" << b[i].object << "\"";
    if (a[i].visible != b[i].visible) out << " visible " << a[i].visible << " -> " << b[i].visible;
    if (a[i].color != b[i].color)
      out << " colour " << describe(a[i].color) << " -> " << describe(b[i].color);
    if (a[i].spriteName != b[i].spriteName)
      out << " sprite " << a[i].spriteName << " -> " << b[i].spriteName;
    if (a[i].text != b[i].text) out << " text \"" << a[i].text << "\" -> \"" << b[i].text << "\"";
    out << "\n";
  }
}

void compareMarks(const std::string& road, const std::vector<MarkLook>& a,
                  const std::vector<MarkLook>& b, std::ostringstream& out) {
  // Unlike widgets, marks are still compared up to the shorter list: with 5 entries against 4, the
  // sizes are reported and entries 0 to 3 compared.
  if (a.size() != b.size()) out << road << ": " << a.size() << " entries, now " << b.size() << "\n";
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] == b[i]) continue;
    const std::string where = road + "[" + std::to_string(i) + "]";
    // Copies without widgets show whether the record or its placement changed. When only a sprite
    // or a text differs, the long line is left out and compareWidgets() alone reports it.
    MarkLook x = a[i], y = b[i];
    x.widgets.clear();
    y.widgets.clear();
    if (!(x == y)) out << where << ": " << describe(a[i]) << "\n    now " << describe(b[i]) << "\n";
    compareWidgets(where, a[i].widgets, b[i].widgets, out);
  }
}

}  // namespace

std::string difference(const Picture& a, const Picture& b) {
  std::ostringstream out;
  compareMarks("original", a.original, b.original, out);
  for (std::size_t g = 0; g < 3; ++g) {
    const std::string group = "group" + std::to_string(g + 1);
    compareMarks(group, a.groups[g], b.groups[g], out);
    for (std::size_t side = 0; side < 2; ++side) {
      const std::string name = group + (side == 0 ? " next Player" : " next Banker");
      compareMarks(name, a.prepared[g][side], b.prepared[g][side], out);
      if (a.icons[g][side] != b.icons[g][side])
        out << name << " icon \"" << a.icons[g][side] << "\" -> \"" << b.icons[g][side] << "\"\n";
    }
  }
  compareMarks("six-card", a.six, b.six, out);
  if (a.counts != b.counts) out << "counts differ\n";
  if (a.countLabels != b.countLabels) out << "count labels differ\n";
  if (a.captionP != b.captionP || a.captionB != b.captionB) out << "caption colours differ\n";
  if (a.liveObjects != b.liveObjects) {
    out << "live objects per road:";
    for (std::size_t i = 0; i < 5; ++i) out << " " << a.liveObjects[i] << "->" << b.liveObjects[i];
    out << "\n";
  }
  std::string text = out.str();
  constexpr std::size_t kLimit = 4000;  // the first differences tell the story
  if (text.size() > kLimit) text = text.substr(0, kLimit) + "...\n";
  return text;
}

// The store is a member and already exists when this body runs. It is installed first, so that
// what follows, the settings manager included, works with this test's store.
CardFixture::CardFixture() {
  engine::Services::setKeyValueStore(&store);
  BaccaratMarkingCard::sixCardMarksList.clear();
  DefineManager::Ratio::resetForTests();
  // Made now, so that its first-run announcements reach no card.
  frame::SettingManager::instance();
}

// Members are destroyed after this body, the world before the store. The setting event therefore
// has no listeners left, and no store is installed, while the world comes down.
CardFixture::~CardFixture() {
  BaccaratMarkingCard::sixCardMarksList.clear();
  table::BaccaratTableManager::SettingHasChanged.clear();
  engine::Services::setKeyValueStore(nullptr);
  DefineManager::Ratio::resetForTests();
}

BaccaratMarkingCard* CardFixture::unstartedPaper(DisplayType level) {
  return scenes::buildPaper(world, level);
}

BaccaratMarkingCard* CardFixture::paper(DisplayType level) {
  BaccaratMarkingCard* card = unstartedPaper(level);
  // The step runs the whole world: papers made earlier in a test advance a frame too, and so do
  // hands in flight on them.
  world.step(kFrame);
  EXPECT_TRUE(card->didStartScript());
  return card;
}

// Results come in the order of the levels, so cards[0] is the first one named. A single step at
// the end starts them in the same frame.
std::vector<BaccaratMarkingCard*> CardFixture::papers(std::initializer_list<DisplayType> levels) {
  std::vector<BaccaratMarkingCard*> out;
  for (DisplayType level : levels) out.push_back(unstartedPaper(level));
  world.step(kFrame);
  return out;
}

void CardFixture::add(BaccaratMarkingCard* card, const Hand& hand) {
  // addMarkOnCards() takes no win flag and uses the one on the card, so it has to be set first;
  // set afterwards, it would count for the next hand.
  card->didUserWin = hand.win;
  card->addMarkOnCards(hand.type, hand.pair, hand.natural, true, hand.number);
}

void CardFixture::add(BaccaratMarkingCard* card, std::string_view text) {
  for (const Hand& hand : parseHands(text)) add(card, hand);
}

void CardFixture::add(const std::vector<BaccaratMarkingCard*>& cards, std::string_view text) {
  // The outer loop runs over the hands, so each hand reaches every card before the next one: "P B"
  // on two cards adds P, P, B, B.
  for (const Hand& hand : parseHands(text))
    for (BaccaratMarkingCard* card : cards) add(card, hand);
}

}  // namespace roadtest
