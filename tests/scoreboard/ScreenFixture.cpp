/*
 * Drives the real scoreboard scene from a test, with the test's own store, app control and device
 * behind the engine's services. A test calls start() to build the world, enters hands by button or
 * key, and lets time pass with frame() or settle(), as nothing moves in between. The readers at
 * the end turn papers and stored shoes back into the short words that hands() takes, so input and
 * outcome compare as text. Some state is static and outlives a world, so it is cleared at each
 * start and at the end.
 */
#include "ScreenFixture.h"

#include <sstream>

#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistoryCodec.h"
#include "scenes/ScoreboardScene.h"
#include "ui/UIEventCamera.h"

using DefineManager::PrefsKey;

namespace screentest {

namespace {
// A fixed step, so a count of frames means the same time on every machine: 60 frames are one
// second.
constexpr float kFrame = 1.0f / 60;
}

// The services get pointers to members of this fixture, and the log sink captures this. Both must
// be undone before the fixture is gone.
ScreenFixture::ScreenFixture(std::string language) : device(960, 640, std::move(language)) {
  engine::Services::setKeyValueStore(&store);
  engine::Services::setAppControl(&control);
  engine::Services::setDeviceInfo(&device);
  _previousSink = engine::Log::setSink(
      [this](engine::LogLevel, std::string_view message) { logged.emplace_back(message); });
}

// The world goes first, while the services its objects may use are still set.
ScreenFixture::~ScreenFixture() {
  world.reset();
  input.reset();
  roads::BaccaratMarkingCard::sixCardMarksList.clear();
  table::BaccaratTableManager::SettingHasChanged.clear();
  engine::Log::setSink(_previousSink);
  engine::Services::setKeyValueStore(nullptr);
  engine::Services::setAppControl(nullptr);
  engine::Services::setDeviceInfo(nullptr);
}

// May be called again within a test. The world is new, but store and input are kept, so a second
// start finds what the first one saved. Ratio and UIRoot are reset before the scene is built,
// since the device may have been resized in between.
void ScreenFixture::start() {
  world.reset();
  roads::BaccaratMarkingCard::sixCardMarksList.clear();
  DefineManager::Ratio::resetForTests();
  ui::UIRoot::resetForTests();
  world = std::make_unique<engine::World>();
  if (!input) input = std::make_unique<engine::Input>();
  world->loadScene(scenes::buildScoreboardScene);
  frame();
}

// Input moves on only after the step, so keys pressed since the last frame are still there for the
// world to read.
void ScreenFixture::frame() {
  world->step(kFrame);
  input->beginFrame();
}

void ScreenFixture::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void ScreenFixture::settle() {
  // The limit of 600 frames, ten seconds, keeps a hand that never lands from hanging the test.
  for (int i = 0; i < 600 && (screen().handsInFlight() > 0 || screen().isRedrawing()); ++i) frame();
}

// Clicks the button directly, with no pointer position, and runs no frame. A failed ASSERT leaves
// only this function, and the test goes on.
void ScreenFixture::tap(std::string_view name) {
  engine::GameObject* object = world->find(name);
  ASSERT_TRUE(object) << name;
  ASSERT_TRUE(object->activeInHierarchy()) << name << " is hidden";
  auto* button = object->getComponent<ui::UIButton>();
  ASSERT_TRUE(button) << name << " is no button";
  EXPECT_TRUE(button->click()) << name;
}

// Toggles go first because the result key enters the hand with the toggles as they stand: "Bbn"
// taps BPair, Natural, then Banker. A first letter other than B or P means a tie. The word must
// not be empty.
void ScreenFixture::hand(std::string_view word) {
  for (char flag : word.substr(1)) {
    if (flag == 'b') tap("Button BPair");
    if (flag == 'p') tap("Button PPair");
    if (flag == 'n') tap("Button Natural");
    if (flag == 'w') tap("Button Win");
  }
  tap(word[0] == 'B' ? "Button Banker" : word[0] == 'P' ? "Button Player" : "Button Tie");
}

void ScreenFixture::hands(std::string_view words) {
  std::istringstream in{std::string(words)};
  for (std::string word; in >> word;) hand(word);
}

void ScreenFixture::pressKey(std::string_view name) {
  input->pressKeyNamed(name);
}

void ScreenFixture::pressBack() {
  input->pressBack();
}

scoreboard::DriveMarkingCard& ScreenFixture::screen() const {
  auto* controller = world->findObjectOfType<scoreboard::DriveMarkingCard>();
  EXPECT_TRUE(controller);
  return *controller;
}

roads::BaccaratMarkingCard& ScreenFixture::paper(roads::DisplayType level) const {
  for (auto* card : world->findObjectsOfType<roads::BaccaratMarkingCard>())
    if (card->_eDisplayType == level) return *card;
  ADD_FAILURE() << "no paper of that level";
  return *world->findObjectOfType<roads::BaccaratMarkingCard>();
}

// Results only: pairs, naturals and wins are left out, so "Bb Pn T" reads "B P T".
std::string ScreenFixture::originalResults(roads::DisplayType level) const {
  std::string out;
  for (const roads::MarkEntry& entry : paper(level).originalMarksList) {
    if (!out.empty()) out += ' ';
    const roads::MarkType type = entry.model.TypeOfMark();
    out += type == roads::MarkType::Banker ? 'B' : type == roads::MarkType::Player ? 'P' : 'T';
  }
  return out;
}

// Three empty papers give " |  | ", the separators alone.
std::string ScreenFixture::allPapers() const {
  return originalResults(roads::DisplayType::Basic) + " | " +
         originalResults(roads::DisplayType::Advanced) + " | " +
         originalResults(roads::DisplayType::Expert);
}

std::vector<history::VaroHistory> ScreenFixture::storedShoes() const {
  std::vector<history::VaroHistory> shoes;
  std::string error;
  // Parses the stored text itself instead of asking the history manager, so it shows what was
  // really written.
  EXPECT_TRUE(history::readHistories(store.getString(PrefsKey::VaroHistory), shoes, &error))
      << error;
  return shoes;
}

std::string ScreenFixture::storedResults(std::string_view key) const {
  history::VaroHistory shoe;
  std::string error;
  // An unreadable shoe comes back as text, so the caller's comparison fails with the reason in
  // view.
  if (!history::readHistory(store.getString(key), shoe, &error)) return "unreadable: " + error;
  return words(shoe.Results(), shoe.Results().size());
}

// Flags are written in the order b, p, n, w, so expected texts must use it too: a hand entered as
// "Bnb" reads back as "Bbn".
std::string ScreenFixture::words(const std::vector<history::VaroHistoryData>& hands,
                                 std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && i < hands.size(); ++i) {
    const history::VaroHistoryData& h = hands[i];
    if (!out.empty()) out += ' ';
    out += h.MarkType == history::VaroHistoryMarkType::Banker   ? 'B'
           : h.MarkType == history::VaroHistoryMarkType::Player ? 'P'
                                                                : 'T';
    if (h.BankerPair) out += 'b';
    if (h.PlayerPair) out += 'p';
    if (h.Natural) out += 'n';
    if (h.Win) out += 'w';
  }
  return out;
}

bool ScreenFixture::alertShown() const {
  return world->find("PopupAlert(Clone)") != nullptr;
}

}  // namespace screentest
