// Sounds by kind: the effect setting, the pool of players and the clip of
// the device's language, through a recording audio device.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/RecordingAudio.h"
#include "frame/SettingManager.h"
#include "frame/Sound/SoundManager.h"
#include "frame/Sound/SoundService.h"
#include "roads/BaccaratMarkingCard.h"

using frame::SOUND_KIND;
using frame::SoundManager;

using fakes::RecordingAudio;

namespace {

// Lets a test change the language tag between worlds; the screen is left at its default values.
class FakeDevice final : public engine::DeviceInfo {
 public:
  std::string preferredLanguage() const override { return tag; }
  engine::ScreenInfo screen() const override { return {}; }
  std::string tag = "en";
};

class SoundTest : public ::testing::Test {
 protected:
  // The services are handed pointers to members of this fixture, so the destructor withdraws them
  // before those members are destroyed.
  SoundTest() {
    engine::Services::setKeyValueStore(&store);
    engine::Services::setAudioDevice(&audio);
    engine::Services::setDeviceInfo(&device);
  }
  ~SoundTest() override {
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setAudioDevice(nullptr);
    engine::Services::setKeyValueStore(nullptr);
  }
  void play(SOUND_KIND kind) { SoundManager::instance()->playSound(kind, false, 1.0f, nullptr); }

  engine::MemoryKeyValueStore store;
  RecordingAudio audio;
  FakeDevice device;
};

// The length test comes first because the subtraction would wrap around for a string shorter than
// the tail.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_F(SoundTest, AFullPoolDropsTheRequestAndNeverCutsOffAPlayingSound) {
  engine::World world;
  // Two players for three requests, so the last request meets a full pool.
  frame::SoundService* service = frame::SoundService::create(world, 2);
  play(SOUND_KIND::SD_BUTTON);
  play(SOUND_KIND::SD_BUTTON);
  play(SOUND_KIND::SD_BUTTON);
  EXPECT_EQ(audio.started.size(), 2u) << "the third tap is silent";
  EXPECT_EQ(audio.playing, (std::set<int>{0, 1}));

  audio.stop(0);  // the first clip has ended
  // The stopped clip freed one player and this sound takes it, so the pool is full again and
  // GetAudioSource gives null below.
  play(SOUND_KIND::TAP);
  ASSERT_EQ(audio.started.size(), 3u);
  EXPECT_TRUE(endsWith(audio.started[2], "sound/tap.wav"));
  EXPECT_EQ(service->GetAudioSource(), nullptr);

  world.destroy(&service->gameObject());
  world.step(0.016f);
  EXPECT_TRUE(audio.playing.empty()) << "a player stops with its scene object";
}

TEST_F(SoundTest, SoundEffectOffSilencesClicksAndVoicesAndSoundVoiceChangesNothing) {
  const SOUND_KIND kinds[] = {SOUND_KIND::SD_BUTTON, SOUND_KIND::TAP, SOUND_KIND::PLAYER,
                              SOUND_KIND::BANKER, SOUND_KIND::TIE};
  engine::World world;
  // One player for each kind rules out a full pool as the reason for silence. The first round
  // starts nothing, so five players are still free for the five requests of the second.
  frame::SoundService::create(world, std::size(kinds));
  frame::SettingManager* settings = frame::SettingManager::instance();

  settings->setSoundEffect(false);
  for (SOUND_KIND kind : kinds) play(kind);
  EXPECT_TRUE(audio.started.empty());

  settings->setSoundEffect(true);
  // The player, banker and tie kinds are still expected to start with this setting off; the sound
  // effect setting alone decides.
  settings->setSoundVoice(false);
  for (SOUND_KIND kind : kinds) play(kind);
  EXPECT_EQ(audio.started.size(), std::size(kinds));
}

TEST_F(SoundTest, AResultPlaysTheRecordingOfTheDeviceLanguage) {
  struct Case {
    const char* device;
    const char* clip;
  };
  // A language without a recording of its own, here ja, falls back to the English clip. Each case
  // gets a new world and service, and the list of started clips is emptied so that index 0 belongs
  // to the current case.
  for (const Case& c :
       {Case{"zh-TW", "sound/voice_zh-TW_banker.wav"},
        Case{"zh-CN", "sound/voice_zh-CN_banker.wav"}, Case{"en", "sound/voice_en_banker.wav"},
        Case{"ja", "sound/voice_en_banker.wav"}}) {
    device.tag = c.device;
    audio.started.clear();
    engine::World world;
    frame::SoundService::create(world);
    play(SOUND_KIND::BANKER);
    ASSERT_EQ(audio.started.size(), 1u) << c.device;
    EXPECT_TRUE(endsWith(audio.started[0], c.clip)) << c.device << ": " << audio.started[0];
  }
}

TEST_F(SoundTest, AKindWithoutAClipIsSilentAndKeepsNoPlayerBusy) {
  engine::World world;
  // With a single player, one wrongly kept busy by the silent request would make GetAudioSource
  // return null.
  frame::SoundService* service = frame::SoundService::create(world, 1);
  play(SOUND_KIND::VOICE_SOUND);
  EXPECT_TRUE(audio.started.empty());
  EXPECT_NE(service->GetAudioSource(), nullptr);
  EXPECT_EQ(frame::SoundService::instance(), service) << "the scene's service is found";
}

// The marking card's own buttons click before they act.
TEST_F(SoundTest, TheCardsButtonsClick) {
  engine::World world;
  // Four players leave room for both clicks, so neither can be dropped for want of one.
  frame::SoundService::create(world, 4);
  auto* card = world.createObject("Card")->addComponent<roads::BaccaratMarkingCard>();
  card->clickClose();
  card->clickSetting();  // no menu template in this scene: no popup, still the click
  ASSERT_EQ(audio.started.size(), 2u);
  for (const std::string& clip : audio.started) EXPECT_TRUE(endsWith(clip, ".wav")) << clip;
  EXPECT_EQ(audio.started[0], audio.started[1]) << "both the button click";
}
