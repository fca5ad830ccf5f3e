// A player's whole way through the saved shoes, played by the app itself
// through its input path (--play): shoes saved from the menu, the list
// opened, a shoe replayed, its title and memo edited, the viewer closed, one
// shoe deleted and then all. Each run plays the way so far on a fresh store
// and its stored keys are checked, so that a fault shows where it begins.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistory.h"
#include "history/VaroHistoryCodec.h"

using DefineManager::PrefsKey;

namespace fs = std::filesystem;

namespace {

using history::VaroHistory;

std::string kinds(const VaroHistory& shoe) {
  std::string out;
  for (const auto& hand : shoe.Results()) {
    if (!out.empty()) out += ' ';
    out += "PBT"[static_cast<int>(hand.MarkType)];  // as the store numbers them
  }
  return out;
}

class HistoryPlay : public ::testing::Test {
 protected:
  HistoryPlay() {
    dir = fs::temp_directory_path() / ("scoreboard-history-play-" + std::to_string(::getpid()));
  }
  ~HistoryPlay() override { fs::remove_all(dir); }

  // Plays `steps` on an empty store; the store's file afterwards.
  fs::path play(const std::string& steps) {
    fs::remove_all(dir);
    const apptest::AppResult run =
        apptest::runApp("--headless --data-dir '" + dir.string() + "' --play '" + steps + "'");
    EXPECT_EQ(run.status, 0) << steps << "\n" << run.output;
    return dir / "scoreboard.db";
  }
  std::vector<VaroHistory> saved(const fs::path& db) {
    std::vector<VaroHistory> shoes;
    const std::string text = apptest::storedText(db, PrefsKey::VaroHistory);
    if (text.empty()) return shoes;
    std::string error;
    EXPECT_TRUE(history::readHistories(text, shoes, &error)) << error;
    return shoes;
  }
  std::string live(const fs::path& db, const char* key = PrefsKey::LiveHistory) {
    VaroHistory shoe;
    const std::string text = apptest::storedText(db, key);
    if (text.empty() || !history::readHistory(text, shoe, nullptr)) return "none";
    return kinds(shoe);
  }

  fs::path dir;
};

// Each step builds on the one before.
const std::string kTwoShoes =
    "B; P; T; tap 1.Open; settle; tap 1.New Button; tap ButtonPairOK; settle; "
    "P; P; tap 1.New Button; tap ButtonPairOK; settle";
const std::string kListOpen = kTwoShoes + "; B; T; B; tap 2.Open Button; settle";
const std::string kViewing = kListOpen + "; tap Grid/2; settle";
const std::string kEdited = kViewing +
                            "; tap Input Title; tap Input Title; key Backspace; text 莊家; "
                            "key Return; settle; tap Input Memo; text Long; key Return; settle";
const std::string kClosed = kEdited + "; tap 1.Open; settle";
const std::string kOneDeleted =
    kClosed + "; tap ButtonEdit; settle; tap Grid/1/ButtonDelete; settle";
const std::string kAllDeleted = kOneDeleted + "; tap DeleteAllCell; tap ButtonPairOK; settle";

TEST_F(HistoryPlay, ShoesSavedFromTheMenu) {
  const fs::path db = play(kTwoShoes);
  const auto shoes = saved(db);
  ASSERT_EQ(shoes.size(), 2u);
  EXPECT_EQ(shoes[0].Title(), "Shoe 1");
  EXPECT_EQ(kinds(shoes[0]), "B P T");
  EXPECT_EQ(kinds(shoes[1]), "P P");
  EXPECT_EQ(apptest::readStore(db)[PrefsKey::HistoryNumber], "integer:2");
  EXPECT_EQ(live(db), "none");
}

TEST_F(HistoryPlay, AShoeOpenedFromTheListIsViewedWhileTheLiveOneIsParked) {
  fs::path db = play(kListOpen);
  EXPECT_EQ(live(db), "B T B");
  EXPECT_EQ(live(db, PrefsKey::CurrentHistory), "none");
  db = play(kViewing);
  EXPECT_EQ(live(db, PrefsKey::CurrentHistory), "B T B") << "parked while the older shoe is viewed";
  EXPECT_EQ(saved(db).size(), 2u);
}

TEST_F(HistoryPlay, TheTitleAndMemoTypedInTheViewerAreStored) {
  const fs::path db = play(kEdited);
  const auto shoes = saved(db);
  ASSERT_EQ(shoes.size(), 2u);
  // Row 2 is the older shoe. A second tap put the caret after its title,
  // and Backspace took the "1"; the memo's default text was replaced.
  EXPECT_EQ(shoes[0].Title(), "Shoe 莊家");
  EXPECT_EQ(shoes[0].Memo(), "Long");
  EXPECT_EQ(kinds(shoes[0]), "B P T") << "its hands are unchanged";
  EXPECT_EQ(shoes[1].Title(), "Shoe 2");
}

TEST_F(HistoryPlay, ClosingTheViewerDrawsTheLiveShoeBack) {
  const fs::path db = play(kClosed);
  EXPECT_EQ(live(db, PrefsKey::CurrentHistory), "none");
  EXPECT_EQ(live(db), "B T B");
  EXPECT_EQ(saved(db).size(), 2u);
}

TEST_F(HistoryPlay, DeletingOneAndThenAllKeepsTheLiveShoe) {
  fs::path db = play(kOneDeleted);
  auto shoes = saved(db);
  ASSERT_EQ(shoes.size(), 1u);
  EXPECT_EQ(shoes[0].Title(), "Shoe 莊家") << "row 1, the newest, went";
  db = play(kAllDeleted);
  EXPECT_FALSE(apptest::readStore(db).contains(PrefsKey::VaroHistory));
  EXPECT_EQ(live(db), "B T B");
}

// Opened from the paper's own menu, the viewer finds the Open drawer put
// away; its close must neither hold every settle nor leave the drawers dead.
TEST_F(HistoryPlay, ShoesViewedFromThePapersMenuLeaveTheDrawersWorking) {
  const std::string steps = kTwoShoes +
                            "; tap 1.OpenMenu/Close; settle; tap Button Menu; settle; "
                            "tap ButtonOpen; settle; tap Grid/1; settle; tap 1.Open; settle; "
                            "tap Grid/2; settle; tap 1.Open; settle; tap ButtonCancel; settle; "
                            "tap 4.Graph; settle; tap 1.Basic Button; settle";
  fs::remove_all(dir);
  const apptest::AppResult run =
      apptest::runApp("--headless --data-dir '" + dir.string() + "' --play '" + steps + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("still busy"), std::string::npos) << run.output;
}

}  // namespace
