#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "history/VaroHistory.h"
#include "roads/Mark.h"
#include "ui/BoxCollider.h"
#include "ui/UIWidget.h"

namespace frame {
class CoroutineTask;
}

namespace history {
class VaroHistoryManager;
}  // namespace history

namespace roads {
class BaccaratMarkingCard;
}

namespace scoreboard {

// The controller of the scoreboard screen: it turns the result and toggle
// taps into hands on every paper and in the current shoe, undoes and clears,
// begins new shoes, keeps the shoe history in step with the history popups,
// and runs the screen's life (levels, colours, back key, review request,
// banner, identifiers and the version check).
//
// The implementation is split by concern: result entry
// (DriveMarkingCardEntry.cpp), the shoe history (DriveMarkingCardHistory.cpp)
// and the screen's life (DriveMarkingCard.cpp). The scene builds the screen
// and fills the widget references below before the controller starts.
class DriveMarkingCard : public engine::ComponentOf<DriveMarkingCard> {
 public:
  // --- papers and hands
  // Every result goes to each, in order; the Expert paper stands last (it
  // keeps the shared hand log that undo reads).
  std::vector<engine::Ref<roads::BaccaratMarkingCard>> baccaratPapers;
  static inline roads::MarkPairType tempPair = roads::MarkPairType::None;
  int _iMaxGameCount = 99;

  // --- entry controls
  engine::Ref<engine::GameObject> _goButtonBPair, _goButtonPPair, _goButtonNatural, _goButtonWin;
  engine::Ref<ui::UILabel> _lbBPair, _lbPPair, _lbNatural, _lbWin;
  std::vector<engine::Ref<ui::UISprite>> _sprBPairs, _sprPPairs;
  // Element 0 Banker, 1 Player; each has a child "Sprite (Mark)".
  std::vector<engine::Ref<engine::GameObject>> _goBPTButtons;
  engine::Color _colorNatural{251 / 255.0f, 191 / 255.0f, 0, 1};
  engine::Color _colorWin{105 / 255.0f, 0, 150 / 255.0f, 1};

  // --- the screen
  engine::Ref<engine::Transform> panel;
  engine::Ref<engine::Transform> AD;  // carries the banner's sprite
  engine::Ref<ui::UILabel> _AD;
  std::vector<engine::Ref<engine::Transform>> Buttons;  // two, beside the banner
  float _fButtonsUIScaleWidth = 460;
  float _fMarkingCardBackgroundImageHeight = 448;
  engine::Ref<ui::UILabel> _lbPreBankerBar, _lbPrePlayerBar;
  engine::Ref<ui::UILabel> tieToggleLable, _lbGraphTieToggle;
  engine::Ref<ui::UISprite> _sprGraphTieToggle, _sprTieToggleLable;
  bool _isTieEnabled = true;
  engine::Color _colorTieDisable{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  std::vector<engine::Ref<engine::GameObject>> _goBankerObjects, _goPlayerObjects;
  std::vector<glm::vec3> _vec3TempLocalPosition;
  std::vector<engine::Ref<engine::GameObject>> _goButtonSounds;
  std::vector<std::string> _audioUSSound, _audioCNSound;
  // The colour switch's caption and icon; both show the stored scheme.
  engine::Ref<ui::UILabel> switchColorLabel;
  engine::Ref<ui::UISprite> _sprSwitchColor;
  bool _isDefaultColor = true;
  // The tie switches' tick, on the screen and in the main menu: ticked
  // while ties are drawn.
  static constexpr const char* kTickOn = "icon_check";
  static constexpr const char* kTickOff = "icon_check_off";
  std::string _strUDID, _strDeviceToken;
  // Keeps taps off the screen while a parked shoe is drawn back.
  engine::Ref<ui::BoxCollider> _colBoxCollider;

  // --- the shoe history
  // Set by a builder that lays the screen out again within a run (the window
  // took a new size): the live shoe, or the one parked while a saved shoe was
  // viewed, goes back on the papers as the current shoe instead of being saved
  // as a shoe of an earlier run, and the run's start-up questions (review,
  // version) are not asked again.
  bool _bResumeShoeOfThisRun = false;
  // Shared pointers keep the component copyable, as every component is.
  std::shared_ptr<history::VaroHistoryManager> _cHistoryManager;
  std::shared_ptr<frame::CoroutineTask> reDrawMarkTask;

  // --- state read by tests and tools
  bool isBPair() const { return _bIsBPair; }
  bool isPPair() const { return _bIsPPair; }
  bool isNatural() const { return _bIsNatural; }
  bool isWin() const { return _bIsWin; }
  roads::PBColorSetting PBColor() const { return _ePBColorSetting; }
  void setPBColor(roads::PBColorSetting value) { _ePBColorSetting = value; }
  // Hands given to the papers that have not landed yet, on any paper.
  std::size_t handsInFlight() const;
  // A hand is on the six-card road or on its way there: what the menus'
  // new scoreboard asks before it offers to begin a new shoe.
  bool hasHands() const;
  // A shoe change is being drawn back onto the papers.
  bool isRedrawing() const;
  // Something started is still under way: a hand in flight, a drawing back,
  // the advertisement question about to open.
  bool busy() const override {
    return handsInFlight() > 0 || isRedrawing() || _advertisementsDue > 0 || savePending();
  }

  // --- result entry
  void addBanker();
  void addPlayer();
  void addTie();
  void addBPair();
  void addPPair();
  void addNatural();
  void addWin();
  void setMark(roads::MarkType markType, bool isWin, bool isBankerPair, bool isPlayerPair,
               bool isNatural);
  void saveHistory(history::VaroHistoryMarkType type);
  void resetPairNaturalWin();
  void updateSettingChange();
  void cancelOneStep();
  void clearPaper();
  void setRequestSaveMaxShoe();
  void setClearPaper();
  void updateCancelExit();

  // --- the screen's life
  void openBasic();
  void openAdvanced();
  void openExpert();
  void displayCard();
  // The screen's colour switch: swaps the MarkingColor setting, so that
  // every paper, key and caption follows it.
  void switchColor();
  // The screen's tie switch: ties drawn or not (the TieMark setting).
  void clickTieSwitch();
  void setSoundLocalization();
  void setExitApplication();
  void updateExitApplication();
  void checkReviewWrite();
  void clickWriteReview();
  void updateCancelReview();
  engine::Routine StartSwitchBanner();
  std::vector<std::string> GetBanner() const;
  static std::vector<std::string> GetBannerALL();
  static std::vector<std::string> GetBannerChina();
  void clickAdvertisement();
  engine::Routine updateAdvertisement();
  void AdsOKClick(engine::GameObject* button);
  void AdsCancelClick(engine::GameObject* button);
  float repositionUI() const;
  float repositionAD() const;
  void getUDID();
  void getDeviceToken();
  void didInitialized(const std::string& deviceToken);

  // --- the shoe history
  void initHistoryManager();
  void saveVaroHistory();
  int getNumberOfHistory() const;
  void deleteHistory(int index);
  // Every saved shoe went: the live shoe is not a saved one, so it stays.
  void deleteAllHistory();
  // Saved shoes came into the store from elsewhere (an import): the list is
  // read again; the live shoe stays as it is, hand for hand.
  void reloadSavedShoes();
  void changeHistory(int index, const history::VaroHistory& shoe);
  void clearHistory();
  void saveHistory();
  void loadHistory();
  engine::Routine loadCurrentHistory(std::vector<history::VaroHistoryData> results);

  static void registerOperations(engine::Operations<DriveMarkingCard>& ops);

  // Tells the user once per run that saved shoes could not be read, once the
  // history store has found one that does not (VaroHistoryManager::damageFound);
  // without a scene there is nobody to tell yet. Called after each of the
  // screen's store reads, and each frame for the history popups' reads.
  static void alertDamagedHistory();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;

 private:
  void subscribeEvents(bool on);
  void enterResult(roads::MarkType type);
  void handleKeys();
  void goBack();
  bool alertOpen() const;
  void destroyAlert();
  void landHandsInFlight();
  void applyPairToggleLooks();
  void applyShownLevel();
  void applyTieLooks();
  void showColorSwitch();
  engine::Color bankerColor() const;
  engine::Color playerColor() const;
  void setToggleSprite(const engine::Ref<engine::GameObject>& button, const std::string& name);
  // Keeps the live shoe in the store after every change, so that no hand is
  // lost to a crash or a quit; the next start carries it on.
  void storeLiveShoe();
  void resumeShoeOfThisRun();
  void carryOnShoeOfEarlierRun();
  void saveParkedShoeOfEarlierRun(const history::VaroHistory& parked);
  void followRecovery();
  // A new shoe's save batch is under way: taps that change the shoe wait.
  bool savePending() const;
  void followSave();
  void followNewShoe();
  void beginBlankShoe();
  static std::optional<history::VaroHistory> readLiveShoe();
  static std::optional<history::VaroHistory> readParkedShoe();
  void keepUnsavedShoe();
  void reloadHistoryKeepingShoe();
  void drawAsCurrentShoe(const history::VaroHistory& shoe);
  void drawHand(const history::VaroHistoryData& hand);
  void reportStoreFailures();
  void alertSaveFailed(const char* message = "STR_STORE_WRITE_FAILED");

  bool _bIsBPair = false, _bIsPPair = false, _bIsNatural = false, _bIsWin = false;
  roads::PBColorSetting _ePBColorSetting = roads::PBColorSetting::PBlue_BRed;
  int _shownLevel = -1;            // the ScoreboardType last shown, -1 before the first
  bool _viewingSavedShoe = false;  // from the list's opening of a shoe to the viewer's closing
  bool _saveFailureShown = false;
  std::optional<engine::KeyValueStore::BatchTicket> _pendingSave;      // the new shoe's save
  std::optional<engine::KeyValueStore::BatchTicket> _pendingRecovery;  // the earlier run's shoe
  bool _savingIndicatorShown = false;
  int _advertisementsDue = 0;
};

}  // namespace scoreboard
