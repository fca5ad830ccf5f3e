/*
 * Ties each user setting to one integer key of the key-value store through four small helpers that
 * the named properties share. Getters return what the store holds and refresh a mirror field on
 * the way; setters fill the mirror, store the number and raise the event, in that order. Defaults
 * are written through the same setters, so filling an absent key is announced like a user's
 * change.
 */
#include "frame/SettingManager.h"

#include "engine/Log.h"
#include "engine/Services.h"
#include "frame/DefineManager/PrefsKey.h"

namespace frame {

using Key = DefineManager::PrefsKey;

void SettingManager::init() {
  // Defaults go in first, so that getters called after init() find their keys stored.
  initSettingValue();
  world().keepAcrossLoads(gameObject());
}

bool SettingManager::readBool(const char* key, bool& mirror) {
  // The result comes from the store, not from the mirror's earlier value; any number but 0 counts
  // as on.
  mirror = loadIntToBool(engine::Services::keyValueStore().getInt(key));
  return mirror;
}

long long SettingManager::readInt(const char* key) {
  return engine::Services::keyValueStore().getInt(key);
}

void SettingManager::writeInt(const char* key, long long value) {
  if (!engine::Services::keyValueStore().setInt(key, value))
    engine::Log::error(std::string("could not store the setting ") + key);
  // Raised after a failed write and for an unchanged value too. A handler should only read
  // settings: calling a setter from it would raise the event again.
  SettingHasChanged.raise();
}

void SettingManager::writeBool(const char* key, bool& mirror, bool value) {
  // Set before writeInt(), so the mirror already holds the new value when the event is raised.
  mirror = value;
  writeInt(key, saveBoolToInt(value));
}

// In each on/off pair below, getter and setter must name the same key and mirror, or a saved value
// would not come back.
bool SettingManager::Alarm() {
  return readBool(Key::SetAlarm, _bAlarm);
}
void SettingManager::setAlarm(bool v) {
  writeBool(Key::SetAlarm, _bAlarm, v);
}
bool SettingManager::SoundVoice() {
  return readBool(Key::SetSoundVoice, _bSoundVoice);
}
void SettingManager::setSoundVoice(bool v) {
  writeBool(Key::SetSoundVoice, _bSoundVoice, v);
}
bool SettingManager::SoundEffect() {
  return readBool(Key::SetSoundEffect, _bSoundEffect);
}
void SettingManager::setSoundEffect(bool v) {
  writeBool(Key::SetSoundEffect, _bSoundEffect, v);
}
bool SettingManager::Vibration() {
  return readBool(Key::SetVibration, _bVibration);
}
void SettingManager::setVibration(bool v) {
  writeBool(Key::SetVibration, _bVibration, v);
}
bool SettingManager::AutoDisplay() {
  return readBool(Key::SetAutoDisplay, _bAutoDisplay);
}
void SettingManager::setAutoDisplay(bool v) {
  writeBool(Key::SetAutoDisplay, _bAutoDisplay, v);
}
bool SettingManager::TieMark() {
  return readBool(Key::SetTieMark, _bTieMark);
}
void SettingManager::setTieMark(bool v) {
  writeBool(Key::SetTieMark, _bTieMark, v);
}
bool SettingManager::PairMark() {
  return readBool(Key::SetPairMark, _bPairMark);
}
void SettingManager::setPairMark(bool v) {
  writeBool(Key::SetPairMark, _bPairMark, v);
}
bool SettingManager::WinningNumber() {
  return readBool(Key::SetWinningNumber, _bWinningNumber);
}
void SettingManager::setWinningNumber(bool v) {
  writeBool(Key::SetWinningNumber, _bWinningNumber, v);
}
bool SettingManager::Guide() {
  return readBool(Key::SetGuide, _bGuide);
}
void SettingManager::setGuide(bool v) {
  writeBool(Key::SetGuide, _bGuide, v);
}
bool SettingManager::Effect() {
  return readBool(Key::SetEffect, _bEffect);
}
void SettingManager::setEffect(bool v) {
  writeBool(Key::SetEffect, _bEffect, v);
}
bool SettingManager::IsVertical() {
  return readBool(Key::SetIsVertical, _bIsVertical);
}
void SettingManager::setIsVertical(bool v) {
  writeBool(Key::SetIsVertical, _bIsVertical, v);
}

// Stored numbers come back as they are, without a range check.
SCOREBOARD_TYPE SettingManager::ScoreboardType() {
  // A stored 7 would come back as a value with no enumerator, so a caller using the result as an
  // index checks its bound first.
  _eScoreboardType = static_cast<SCOREBOARD_TYPE>(readInt(Key::SetScoreboardType));
  return _eScoreboardType;
}
void SettingManager::setScoreboardType(SCOREBOARD_TYPE v) {
  _eScoreboardType = v;
  // Saved by number, EXPERT as 2, so renumbering the enumerators would change the meaning of
  // settings already saved.
  writeInt(Key::SetScoreboardType, static_cast<int>(v));
}
SETTING_SCORECARD_PLAYERCOLOR SettingManager::MarkingColor() {
  _eMarkingColor = static_cast<SETTING_SCORECARD_PLAYERCOLOR>(readInt(Key::SetMarkingColor));
  return _eMarkingColor;
}
void SettingManager::setMarkingColor(SETTING_SCORECARD_PLAYERCOLOR v) {
  _eMarkingColor = v;
  writeInt(Key::SetMarkingColor, static_cast<int>(v));
}

void SettingManager::initSettingValue() {
  auto& store = engine::Services::keyValueStore();
  auto missing = [&](const char* key) { return !store.hasKey(key); };
  // Only the key's absence counts: a stored 0 is a choice to keep off, and later calls leave it
  // alone. These are the real defaults; the mirror fields start at other values, such as false for
  // the alarm.
  if (missing(Key::SetAlarm)) setAlarm(true);
  if (missing(Key::SetSoundVoice)) setSoundVoice(true);
  if (missing(Key::SetSoundEffect)) setSoundEffect(true);
  if (missing(Key::SetVibration)) setVibration(true);
  if (missing(Key::SetScoreboardType)) setScoreboardType(SCOREBOARD_TYPE::EXPERT);
  if (missing(Key::SetMarkingColor))
    setMarkingColor(SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_BLACK);
  if (missing(Key::SetAutoDisplay)) setAutoDisplay(true);
  if (missing(Key::SetTieMark)) setTieMark(true);
  if (missing(Key::SetGuide)) setGuide(true);
  if (missing(Key::SetEffect)) setEffect(true);
  if (missing(Key::SetIsVertical)) setIsVertical(true);
  if (missing(Key::SetPairMark)) setPairMark(true);
  if (missing(Key::SetWinningNumber)) setWinningNumber(true);
}

}  // namespace frame
