// A shoe played through the real input path (scripted taps hit-tested by
// the event camera, toggles and undos) gives the roads that the roads
// command gives for the hands left, and the shoe stored in its exact form.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayScript.h"
#include "app/RoadsCommand.h"
#include "engine/Input.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/DefineManager/Ratio.h"
#include "history/VaroHistoryCodec.h"
#include "platform/sdl/SdlPlatform.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/ScoreboardScene.h"
#include "scoreboard/DriveMarkingCard.h"
#include "table/BaccaratTableManager.h"
#include "ui/UIEventCamera.h"
#include "ui/UIRoot.h"

using DefineManager::PrefsKey;

namespace {

// The test plays a random shoe into the scoreboard scene and checks it three ways: against the
// text of the roads command, against the stored live history, and against the list saved when a
// new shoe is started. The fixture installs a memory store and a fixed screen, builds the scene
// and feeds it frame by frame. In each frame the script writes input, the event camera turns it
// into presses, and then the world steps. The hands left after undos are tracked beside the script
// and serve as the expected result for all three.
constexpr int kWidth = 960;
constexpr int kHeight = 640;

class PlayRoads : public ::testing::Test {
 protected:
  PlayRoads() {
    // The store, the device and its screen are in place before the scene is loaded, as the scene
    // is built from them.
    engine::Services::setKeyValueStore(&store);
    engine::Services::setDeviceInfo(&device);
    engine::ScreenInfo info;
    info.width = info.safeWidth = kWidth;
    info.height = info.safeHeight = kHeight;
    device.setScreen(info);
    // A fixed language keeps the scene's texts from following the machine's locale.
    device.forceLanguage("en");
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    roads::BaccaratMarkingCard::sixCardMarksList.clear();
    world = std::make_unique<engine::World>();
    world->loadScene(scenes::buildScoreboardScene);
    step();
  }
  ~PlayRoads() override {
    // The world goes while the store and device are still installed. The static lists cleared next
    // would otherwise carry over into later tests in this process.
    world.reset();
    roads::BaccaratMarkingCard::sixCardMarksList.clear();
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setKeyValueStore(nullptr);
  }

  void step(app::PlayRunner* runner = nullptr) {
    // The order matters: the frame's input is started afresh, the runner writes into it, the event
    // camera acts on it, and the world steps last, so a tap takes effect in the frame it was made.
    // Without a runner this is an idle frame.
    input.beginFrame();
    if (runner) runner->beforeFrame(*world, input, 1.0f, kWidth, kHeight);
    events.process(*world, input, 1.0f, kWidth, kHeight);
    world->step(1 / 60.0f);
  }

  void play(const std::string& steps) {
    std::string error;
    app::PlayScript script = app::parsePlay(steps, &error);
    ASSERT_TRUE(error.empty()) << error;
    auto* screen = world->findObjectOfType<scoreboard::DriveMarkingCard>();
    // The screen's own busy() decides how long a settle step lasts.
    app::PlayRunner runner(script, [screen] { return screen->busy(); });
    // The bound keeps a script that never finishes from looping for ever.
    for (int i = 0; i < 100000 && !runner.done(); ++i) step(&runner);
    ASSERT_FALSE(runner.failure()) << runner.failure()->message();
  }

  // It returns a reference, so there is no empty answer to give; a missing card throws and fails
  // the test.
  roads::BaccaratMarkingCard& expert() const {
    for (auto* card : world->findObjectsOfType<roads::BaccaratMarkingCard>())
      if (card->_eDisplayType == roads::DisplayType::Expert) return *card;
    throw std::runtime_error("no Expert paper");
  }

  static std::string roadsOf(const std::vector<std::string>& hands) {
    // Each hand is followed by a space, so "B" and "Pp" become "B Pp ".
    std::string joined;
    for (const std::string& h : hands) joined += h + " ";
    std::ostringstream out, err;
    // The scene's first-run settings, said outright: the command reads no
    // store, its settings are its flags.
    EXPECT_EQ(app::runRoadsCommand(
                  {"--hands", joined, "--tie-mode", "on", "--pair-marks", "on", "--color", "0"},
                  out, err),
              0)
        << err.str();
    return out.str();
  }

  // The stored hand object of a play token.
  static history::VaroHistoryData stored(const std::string& hand) {
    // The first letter is the winner, and anything but B or P counts as a tie. The flags are
    // searched for in lower case, so the capital is not mistaken for a pair: "Pbpnw" is a Player
    // hand with all four flags set, while "P" has none.
    history::VaroHistoryData h;
    h.MarkType = hand[0] == 'B'   ? history::VaroHistoryMarkType::Banker
                 : hand[0] == 'P' ? history::VaroHistoryMarkType::Player
                                  : history::VaroHistoryMarkType::Tie;
    h.BankerPair = hand.find('b') != std::string::npos;
    h.PlayerPair = hand.find('p') != std::string::npos;
    h.Natural = hand.find('n') != std::string::npos;
    h.Win = hand.find('w') != std::string::npos;
    return h;
  }

  engine::MemoryKeyValueStore store;
  platform::SdlDeviceInfo device;
  std::unique_ptr<engine::World> world;
  engine::Input input;
  ui::UIEventCamera events;
};

TEST_F(PlayRoads, APlayedShoeHasTheRoadsOfTheRoadsCommandAndIsStoredExactly) {
  // The seed is fixed and the engine's sequence is laid down by the standard. Taking remainders
  // instead of using a distribution keeps the shoe the same with every library.
  std::mt19937 random(99);
  const char* kinds[] = {"B", "P", "T", "Bb", "Pp", "Bn", "Pnw", "Tbp", "Bw", "Pbpnw"};
  std::vector<std::string> left;
  std::string steps;
  for (int i = 0; i < 70; ++i) {
    // An undo is drawn only when a hand is left to take back. It comes before the iteration's own
    // hand, not instead of it, so 70 hands are always entered and the number left is 70 less the
    // undos.
    if (!left.empty() && random() % 10 == 0) {
      left.pop_back();
      steps += "undo; ";
    }
    left.push_back(kinds[random() % std::size(kinds)]);
    steps += left.back() + "; ";
    // Pauses at random places vary how the taps fall against whatever the screen is still doing.
    if (random() % 7 == 0) steps += "wait 10; ";
  }
  play(steps + "settle");
  // The newline matches the one that ends the command's output.
  const std::string shown = app::describeCard(expert()) + "\n";
  // The command runs on the road rules alone: it leaves the papers' shared
  // hand log and the installed store as they are.
  const std::size_t handsLogged = roads::BaccaratMarkingCard::sixCardMarksList.size();
  EXPECT_EQ(shown, roadsOf(left));
  EXPECT_EQ(roads::BaccaratMarkingCard::sixCardMarksList.size(), handsLogged);
  EXPECT_EQ(&engine::Services::keyValueStore(), &store);

  // The live shoe is decoded and compared hand by hand, so an undone hand still in the store would
  // show as an extra entry.
  history::VaroHistory live;
  ASSERT_TRUE(history::readHistory(store.getString(PrefsKey::LiveHistory), live, nullptr));
  std::vector<history::VaroHistoryData> want;
  for (const std::string& h : left) want.push_back(stored(h));
  EXPECT_EQ(live.Results(), want);

  // A new shoe through the menu's question: the stored list is exactly one
  // shoe object of those hands.
  world->findObjectOfType<scoreboard::DriveMarkingCard>()->setRequestSaveMaxShoe();
  // The question is answered by tapping its button like any other, and settling lets the save and
  // the clearing finish before the store is read.
  play("tap ButtonPairOK; settle");
  std::vector<history::VaroHistory> saved;
  const std::string text = store.getString(PrefsKey::VaroHistory);
  ASSERT_TRUE(history::readHistories(text, saved, nullptr)) << text;
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].Title(), "Shoe 1");
  EXPECT_EQ(saved[0].Memo(), "Memo");
  EXPECT_EQ(saved[0].Results(), want);
  // Writing the decoded list again must give the very same text, so any difference in spacing,
  // member order or extra members fails here even though decoding accepted it.
  EXPECT_EQ(text, history::writeHistories(saved)) << "compact, in the stored member order";
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 1);
  // Starting a new shoe also empties the paper.
  EXPECT_EQ(expert().originalMarksList.size(), 0u);
}

}  // namespace
