// The user is told once per run that the saved shoes could not be read: the
// store reports what it found, the scoreboard's controller opens the alert.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/SettingManager.h"
#include "history/VaroHistoryManager.h"
#include "scenes/PopupTemplates.h"
#include "scoreboard/DriveMarkingCard.h"
#include "table/BaccaratTableManager.h"
#include "ui/UIRoot.h"

using DefineManager::PrefsKey;

namespace {

// The damage report is static state that outlives each manager: it goes to kFound when a manager
// reads damaged data and to kTold once the alert has opened. That is why a second manager in the
// same run adds no popup.
TEST(DamageAlert, OneOkAlertPerRunWhateverIsDamaged) {
  engine::MemoryKeyValueStore store;
  engine::Services::setKeyValueStore(&store);
  const engine::Log::Sink previous =
      engine::Log::setSink([](engine::LogLevel, std::string_view) {});
  // These hold process-wide state that earlier tests may have changed, so they are reset before
  // the world is filled.
  DefineManager::Ratio::resetForTests();
  ui::UIRoot::resetForTests();
  history::VaroHistoryManager::resetForTests();
  {
    // The inner scope ends the world's life while the store and the silent log sink are still
    // installed; both are taken away only afterwards.
    engine::World world;
    frame::SettingManager::instance();
    scenes::buildPopupTemplates(world);
    frame::PopupObjectManager* popups = frame::PopupObjectManager::instance();

    // Both keys are damaged before the first manager is built, since building one is what reads
    // them. Two damaged values must still give a single alert.
    store.setString(PrefsKey::VaroHistory, "damaged");
    store.setString(PrefsKey::CurrentHistory, "damaged too");
    using history::VaroHistoryManager;
    // Called with damaged data in the store but no manager built yet, so there is no finding to
    // report.
    scoreboard::DriveMarkingCard::alertDamagedHistory();
    EXPECT_TRUE(popups->_arPopups.empty()) << "nothing found yet";
    VaroHistoryManager first;
    EXPECT_TRUE(popups->_arPopups.empty()) << "the store opens no alert";
    EXPECT_EQ(VaroHistoryManager::damageFound(), VaroHistoryManager::Damage::kFound);
    scoreboard::DriveMarkingCard::alertDamagedHistory();
    ASSERT_EQ(popups->_arPopups.size(), 1u);
    EXPECT_EQ(VaroHistoryManager::damageFound(), VaroHistoryManager::Damage::kTold);
    auto* alert = popups->_arPopups[0]->getComponent<frame::PopupAlert>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->_lbMsg->text,
              "Your saved shoes could not be read. They are kept as they were, and new shoes are "
              "saved from now on.");
    EXPECT_TRUE(alert->_goButtons[0]->activeSelf()) << "OK only";
    EXPECT_FALSE(alert->_goButtons[2]->activeSelf());

    // Building another manager and asking for the parked history must not bring the report back to
    // kFound, or the next call would open a second alert.
    VaroHistoryManager second;
    EXPECT_FALSE(VaroHistoryManager::readParkedHistory());
    scoreboard::DriveMarkingCard::alertDamagedHistory();
    EXPECT_EQ(popups->_arPopups.size(), 1u);
    world.quit();
  }
  table::BaccaratTableManager::SettingHasChanged.clear();
  engine::Log::setSink(previous);
  engine::Services::setKeyValueStore(nullptr);
}

}  // namespace
