#pragma once

#include "engine/Event.h"
#include "frame/ComponentSingleton.h"
#include "vocabulary/SettingEvents.h"

namespace frame {

enum class SCOREBOARD_TYPE { BASIC = 0, ADVANCED = 1, EXPERT = 2 };
enum class SETTING_SCORECARD_PLAYERCOLOR {
  eSSCORECARD_PCOLOR_BLACK = 0,
  eSSCORECARD_PCOLOR_RED = 1
};

// The user's settings. Every property reads the key-value store and writes
// it at once; the store is the only source of truth (the fields only mirror
// the last value read or written). Every setter announces SettingHasChanged
// after storing, so that every control showing a setting, wherever it was
// changed from, reads it again.
class SettingManager : public ComponentSingleton<SettingManager> {
 public:
  // The table hub names this same event SettingHasChanged; it lives below
  // both so that the settings announce without knowing the table.
  static inline engine::Event<>& SettingHasChanged = table::SettingEvents::SettingHasChanged;

  void init() override;

  bool Alarm();
  void setAlarm(bool value);
  bool SoundVoice();
  void setSoundVoice(bool value);
  bool SoundEffect();
  void setSoundEffect(bool value);
  bool Vibration();
  void setVibration(bool value);
  SCOREBOARD_TYPE ScoreboardType();
  void setScoreboardType(SCOREBOARD_TYPE value);
  SETTING_SCORECARD_PLAYERCOLOR MarkingColor();
  void setMarkingColor(SETTING_SCORECARD_PLAYERCOLOR value);
  bool AutoDisplay();
  void setAutoDisplay(bool value);
  bool TieMark();
  void setTieMark(bool value);
  bool PairMark();
  void setPairMark(bool value);
  bool WinningNumber();
  void setWinningNumber(bool value);
  bool Guide();
  void setGuide(bool value);
  bool Effect();
  void setEffect(bool value);
  bool IsVertical();
  void setIsVertical(bool value);

  // Writes the first-run default of every setting whose key is absent.
  void initSettingValue();

  static int saveBoolToInt(bool value) { return value ? 1 : 0; }
  static bool loadIntToBool(long long value) { return value != 0; }

 private:
  bool readBool(const char* key, bool& mirror);
  void writeBool(const char* key, bool& mirror, bool value);
  long long readInt(const char* key);
  void writeInt(const char* key, long long value);

  bool _bAlarm = false;
  bool _bSoundVoice = false;
  bool _bSoundEffect = false;
  bool _bVibration = false;
  bool _bAutoDisplay = false;
  bool _bTieMark = false;
  SETTING_SCORECARD_PLAYERCOLOR _eMarkingColor =
      SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_BLACK;
  SCOREBOARD_TYPE _eScoreboardType = SCOREBOARD_TYPE::BASIC;
  bool _bPairMark = false;
  bool _bWinningNumber = false;
  bool _bGuide = false;
  bool _bEffect = false;
  bool _bIsVertical = false;
};

}  // namespace frame
