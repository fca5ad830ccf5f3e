// The key names are what a user's saved data is found by: a key renamed in
// the table would leave every earlier save unread.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/DefineManager/PrefsKey.h"

using DefineManager::PrefsKey;

namespace {

// A constant and its stored text need not look alike: SetAlarm is stored as "Alarm", and NeverLink
// as "Neverlink" with a small l. The comparison is case-sensitive, so even that letter counts. A
// new constant is checked only once it has a row here.
TEST(PrefsKeyTest, TheStoredNamesStayAsTheyAre) {
  const struct {
    const char* key;
    const char* stored;
  } cases[] = {
      {PrefsKey::DeviceToken, "devicetoken"},
      {PrefsKey::Udid, "udid"},
      {PrefsKey::LanguageCode, "LanguageCode"},
      {PrefsKey::SetAlarm, "Alarm"},
      {PrefsKey::SetSoundVoice, "SoundVoice"},
      {PrefsKey::SetSoundEffect, "SoundEffect"},
      {PrefsKey::SetVibration, "Vibration"},
      {PrefsKey::SetScoreboardType, "ScoreboardType"},
      {PrefsKey::SetMarkingColor, "MarkingColor"},
      {PrefsKey::SetTieMark, "TieMark"},
      {PrefsKey::SetAutoDisplay, "AutoDisplay"},
      {PrefsKey::SetPairMark, "PairMark"},
      {PrefsKey::SetWinningNumber, "WinningNumber"},
      {PrefsKey::SetGuide, "Guide"},
      {PrefsKey::SetEffect, "Effect"},
      {PrefsKey::SetIsVertical, "IsVertical"},
      {PrefsKey::VaroHistory, "VaroHistory"},
      {PrefsKey::CurrentHistory, "CurrentHistory"},
      {PrefsKey::LiveHistory, "LiveHistory"},
      {PrefsKey::HistoryNumber, "HistoryNumber"},
      {PrefsKey::WriteReview, "WriteReview"},
      {PrefsKey::NeverLink, "Neverlink"},
  };
  // Holds the texts, not the pointers, so two constants with equal text collide: the second insert
  // returns false and the later row fails. Two settings under one name would overwrite each
  // other's value.
  std::set<std::string> seen;
  for (const auto& c : cases) {
    EXPECT_STREQ(c.key, c.stored);
    EXPECT_TRUE(seen.insert(c.key).second) << c.key << " names two values";
  }
}

}  // namespace
