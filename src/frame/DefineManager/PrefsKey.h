#pragma once

namespace DefineManager {

// The key names of the key-value store, every one the app reads or writes.
// A name is what a user's saved data is found by: renaming one loses it.
class PrefsKey {
 public:
  static constexpr const char* AutoLoginPassword = "auto_login_password";
  static constexpr const char* GuestEmail = "guest_email";
  static constexpr const char* GuestPassword = "guest_password";
  static constexpr const char* LoginEmail = "join_email";
  static constexpr const char* LoginPassword = "join_password";
  static constexpr const char* DeviceToken = "devicetoken";
  static constexpr const char* Udid = "udid";
  static constexpr const char* Country = "country";
  static constexpr const char* IsLogOut = "logout";
  static constexpr const char* IsMember = "member";
  static constexpr const char* InitPassword = "initpassword";
  static constexpr const char* firstCreateAccount = "firstcreateaccount";
  static constexpr const char* ProfileNickname = "profilenickname";
  static constexpr const char* RankingData = "RankerList";
  static constexpr const char* LobbyTopTab = "LobbyTopTab";
  static constexpr const char* SelectedLobbyTap = "SelectedLobbyTap";
  static constexpr const char* LanguageCode = "LanguageCode";

  // The settings.
  static constexpr const char* SetAlarm = "Alarm";
  static constexpr const char* SetSoundVoice = "SoundVoice";
  static constexpr const char* SetSoundEffect = "SoundEffect";
  static constexpr const char* SetVibration = "Vibration";
  static constexpr const char* SetScoreboardType = "ScoreboardType";
  static constexpr const char* SetMarkingColor = "MarkingColor";
  static constexpr const char* SetTieMark = "TieMark";
  static constexpr const char* SetAutoDisplay = "AutoDisplay";
  static constexpr const char* SetPairMark = "PairMark";
  static constexpr const char* SetWinningNumber = "WinningNumber";
  static constexpr const char* SetGuide = "Guide";
  static constexpr const char* SetEffect = "Effect";
  static constexpr const char* SetIsVertical = "IsVertical";

  // The shoes (history/VaroHistoryManager): the saved ones, oldest first; the
  // one parked while a saved shoe is viewed; the live one that a run keeps
  // hand by hand, so that a crash or a second copy of the app loses nothing;
  // the last running number of a saved shoe's title.
  static constexpr const char* VaroHistory = "VaroHistory";
  static constexpr const char* CurrentHistory = "CurrentHistory";
  static constexpr const char* LiveHistory = "LiveHistory";
  static constexpr const char* HistoryNumber = "HistoryNumber";

  // Set once the review request has been answered.
  static constexpr const char* WriteReview = "WriteReview";
  // The links never to show again, a JSON array of strings.
  static constexpr const char* NeverLink = "Neverlink";
};

}  // namespace DefineManager
