/*
 * Checks the settings object against an in-memory key-value store: defaults written on first use,
 * stored values kept, an announcement from each setter, and getters that read the store when
 * called. The fixture puts the store in place and subscribes a counter before a test body runs.
 * The first SettingManager::instance() call in a test therefore writes its defaults into that
 * store and is counted, so a test that wants a value already stored must set it before that call.
 */
#include <gtest/gtest.h>

#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/PrefsHelper.h"
#include "frame/SettingManager.h"
#include "table/BaccaratTableManager.h"

using DefineManager::PrefsKey;

using frame::SettingManager;

namespace {
struct Counter {
  int n = 0;
  void changed() { ++n; }
};

class SettingManagerTest : public ::testing::Test {
 protected:
  SettingManagerTest() {
    engine::Services::setKeyValueStore(&store);
    table::BaccaratTableManager::SettingHasChanged.subscribe(
        engine::Handler<>::of(&events, &Counter::changed));
  }
  // This body runs before the members are destroyed, so neither the service nor the event still
  // points at store or events when they go. clear() also drops handlers a test added itself, such
  // as the one bound to a local reader.
  ~SettingManagerTest() override {
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setKeyValueStore(nullptr);
  }
  engine::MemoryKeyValueStore store;
  Counter events;
  engine::World world;
};

const char* kKeys[] = {
    PrefsKey::SetAlarm,         PrefsKey::SetSoundVoice,     PrefsKey::SetSoundEffect,
    PrefsKey::SetVibration,     PrefsKey::SetScoreboardType, PrefsKey::SetMarkingColor,
    PrefsKey::SetTieMark,       PrefsKey::SetAutoDisplay,    PrefsKey::SetPairMark,
    PrefsKey::SetWinningNumber, PrefsKey::SetGuide,          PrefsKey::SetEffect,
    PrefsKey::SetIsVertical};
}  // namespace

TEST_F(SettingManagerTest, AFreshInstallGetsEveryDefault) {
  SettingManager* s = SettingManager::instance();
  for (const char* key : kKeys) {
    ASSERT_TRUE(store.hasKey(key)) << key;
    // Wrapping the key in std::string compares the text; two const char* would compare addresses.
    const long long expected = std::string(key) == PrefsKey::SetScoreboardType ? 2
                               : std::string(key) == PrefsKey::SetMarkingColor ? 0
                                                                               : 1;
    EXPECT_EQ(store.getInt(key), expected) << key;
  }
  EXPECT_EQ(events.n, 13) << "one announcement per setting";
  EXPECT_EQ(s->ScoreboardType(), frame::SCOREBOARD_TYPE::EXPERT);
  EXPECT_TRUE(world.find("SettingManager")) << "made on first use, named after its class";
}

TEST_F(SettingManagerTest, StoredSettingsAreKeptAndOnlyMissingOnesAnnounce) {
  // One of the thirteen keys exists before first use, so 13 - 1 = 12 defaults are written and
  // announced.
  store.setInt(PrefsKey::SetTieMark, 0);
  SettingManager* s = SettingManager::instance();
  EXPECT_FALSE(s->TieMark());
  EXPECT_TRUE(s->PairMark());
  EXPECT_EQ(events.n, 12);
  s->initSettingValue();  // again: changes nothing
  EXPECT_EQ(events.n, 12);
  EXPECT_EQ(store.getInt(PrefsKey::SetTieMark), 0);
}

// Every control that shows a setting reads it again on the announcement,
// the sound and the other settings the papers do not draw included.
TEST_F(SettingManagerTest, EverySetterAnnouncesAndAlwaysDoes) {
  SettingManager* s = SettingManager::instance();
  // The instance() call has just announced the defaults, so the count restarts here to cover the
  // setters alone.
  events.n = 0;
  s->setSoundEffect(false);
  s->setAlarm(false);
  s->setVibration(false);
  s->setGuide(false);
  s->setEffect(false);
  s->setIsVertical(false);
  s->setSoundVoice(false);
  EXPECT_EQ(events.n, 7);
  s->setTieMark(true);  // its current value: still announced
  s->setPairMark(false);
  s->setWinningNumber(false);
  s->setAutoDisplay(false);
  s->setMarkingColor(frame::SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  s->setScoreboardType(frame::SCOREBOARD_TYPE::BASIC);
  EXPECT_EQ(events.n, 13);
  EXPECT_EQ(store.getInt(PrefsKey::SetMarkingColor), 1);
  EXPECT_EQ(store.getInt(PrefsKey::SetSoundEffect), 0);
}

TEST_F(SettingManagerTest, ListenersReadTheNewValueAndTheStoreIsTheTruth) {
  SettingManager* s = SettingManager::instance();
  struct Reader {
    bool seen = true;
    // Reads through the getter inside the announcement. It sees false only if the setter stores
    // the value before announcing it; the reverse order would leave seen true.
    void changed() { seen = SettingManager::instance()->TieMark(); }
  } reader;
  table::BaccaratTableManager::SettingHasChanged.subscribe(
      engine::Handler<>::of(&reader, &Reader::changed));
  s->setTieMark(false);
  EXPECT_FALSE(reader.seen);
  // A missing key reads as false here although the default is 1: the default is applied at
  // initialisation, not by the getter.
  store.deleteKey(PrefsKey::SetPairMark);  // removed behind its back
  EXPECT_FALSE(s->PairMark());
  store.setInt(PrefsKey::SetScoreboardType, 7);  // no range check
  EXPECT_EQ(static_cast<int>(s->ScoreboardType()), 7);
  // Presence of the key decides, not its value: the tie mark is stored as 0 and still counts as
  // used.
  EXPECT_TRUE(frame::PrefsHelper::checkUseKey(PrefsKey::SetTieMark));
  EXPECT_FALSE(frame::PrefsHelper::checkUseKey(PrefsKey::SetPairMark));
}
