/*
 * Fixes the strings under which account, lobby and settings values are kept, so that readers and
 * writers of a value share one constant. The string is what identifies a stored entry: a constant
 * can be renamed freely, but changing its string leaves values already saved under the old one
 * unread. Two constants must not share a string, or their values would overwrite each other.
 */
#pragma once

// The key names of the key-value store.
namespace DefineManager::PrefsKey {

inline constexpr const char* AutoLoginPassword = "auto_login_password";
inline constexpr const char* GuestEmail = "guest_email";
inline constexpr const char* GuestPassword = "guest_password";
// The stored names of this pair differ from the constants': "join_email" and "join_password".
inline constexpr const char* LoginEmail = "join_email";
inline constexpr const char* LoginPassword = "join_password";
inline constexpr const char* DeviceToken = "devicetoken";
inline constexpr const char* Udid = "udid";
inline constexpr const char* Country = "country";
inline constexpr const char* IsLogOut = "logout";
inline constexpr const char* IsMember = "member";
inline constexpr const char* InitPassword = "initpassword";
inline constexpr const char* firstCreateAccount = "firstcreateaccount";
inline constexpr const char* ProfileNickname = "profilenickname";
inline constexpr const char* RankingData = "RankerList";
inline constexpr const char* LobbyTopTab = "LobbyTopTab";
inline constexpr const char* SelectedLobbyTap = "SelectedLobbyTap";
inline constexpr const char* LanguageCode = "LanguageCode";

// The settings.
inline constexpr const char* SetAlarm = "Alarm";
// The Set prefix belongs to the constant only; this one is stored as "SoundVoice".
inline constexpr const char* SetSoundVoice = "SoundVoice";
inline constexpr const char* SetSoundEffect = "SoundEffect";
inline constexpr const char* SetVibration = "Vibration";
inline constexpr const char* SetScoreboardType = "ScoreboardType";
inline constexpr const char* SetMarkingColor = "MarkingColor";
inline constexpr const char* SetTieMark = "TieMark";
inline constexpr const char* SetAutoDisplay = "AutoDisplay";
inline constexpr const char* SetPairMark = "PairMark";
inline constexpr const char* SetWinningNumber = "WinningNumber";
inline constexpr const char* SetGuide = "Guide";
inline constexpr const char* SetEffect = "Effect";
inline constexpr const char* SetIsVertical = "IsVertical";

}  // namespace DefineManager::PrefsKey
