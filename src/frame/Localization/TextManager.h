/*
 * Holds the app's display strings as plain public members filled by default member initializers,
 * so constructing the instance does all the table lookups at once. Instance() is the way in: it
 * stores the LocalizationManager first and only then asks for the instance, and text() stores it
 * too when it is still unset. From then on readers just read members and no lookup is repeated.
 * The literal and static members need no manager.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "frame/ComponentSingleton.h"

namespace frame {

class LocalizationManager;

// The texts the app shows, by field. Each field gets its text once, when the
// manager is constructed: a text of the localization tables by key (in the
// language of that moment) or a fixed English text. The manager survives
// scene loads, so later language detections never change these fields.
class TextManager : public ComponentSingleton<TextManager> {
 public:
  // Sets the manager the texts are resolved through before making the instance.
  static TextManager* Instance();

  // A fixed title that can be read with no instance. _strAppTitle below is a separate, looked-up
  // text, so changing one leaves the other as it was.
  static inline const std::string AppTitle = "Baccarat Scoreboard";

  // --- texts of the scoreboard
  std::string _strAppTitle = text("STR_APP_TITLE");
  // Initializers run in the order of declaration, each one a lookup of its own. A new field of
  // this kind needs its key as a 00.Main term, with the English cell filled as the fallback.
  std::string _strOK = text("STR_OK");
  std::string _strCancel = text("STR_CANCEL");
  std::string _strNew = text("STR_NEW");
  std::string _strMarkingPlayer = text("STR_MARKING_PLAYER");
  std::string _strMarkingBanker = text("STR_MARKING_BANKER");
  // Result labels and count captions, in the index order of the card's counts.
  std::vector<std::string> _strMarkingCardGraph =
      texts({"STR_MARKING_PLAYER", "STR_MARKING_BANKER", "STR_MARKING_TIE", "STR_MARKING_NATURAL",
             "STR_MARKING_PP", "STR_MARKING_BP", "STR_GAMECOUNT"});
  std::string _strMenu = text("STR_MENU");
  std::string _strNewPaper = text("STR_NEWPAPER");
  std::string _strOpenPaper = text("STR_OPENPAPER");
  std::string _strSharePaper = text("STR_SHAREPAPER");
  std::string _strSettings = text("STR_SETTINGS");
  std::string _strNewPaperMsg = text("STR_NEWPAPER_MSG");
  std::string _strOpenPaperMsg = text("STR_OPENPAPER_MSG");
  std::string _strSharePaperMsg = text("STR_SHAREPAPER_MSG");
  std::string _strSettingMsg = text("STR_SETTINGS_MSG");
  std::string _strEdit = text("STR_EDIT");
  std::string _strDone = text("STR_DONE");
  std::string _strDeleteAll = text("STR_DELETEALL");
  std::string _strNoSavedShoes = text("STR_NO_SAVED_SHOES");
  // The key does not follow the field's name here; a change to this message belongs in the
  // STR_PURCHASELOG_RESET row.
  std::string _strResetMsg = text("STR_PURCHASELOG_RESET");
  std::string _strMemo = text("STR_MEMO");
  std::string _strNo = text("STR_NO");
  std::string _strExit = text("STR_EXIT");
  std::string _strAskReview = text("STR_ASK_REVIEW");
  std::string _strAskReviewNow = text("STR_ASK_REVIEW_NOW");
  std::string _strAskReviewLater = text("STR_ASK_REVIEW_LATER");
  std::string _strFacebook = text("STR_FACEBOOK");
  std::string _strTwitter = text("STR_TWITTER");
  std::string _strMessage = text("STR_MESSAGE");
  std::string _strLoginFail = text("STR_LOGINFAIL");
  std::string _strPostSuccess = text("STR_POSTSUCCESS");
  std::string _strPostFail = text("STR_POSTFAIL");
  std::string _strNotSupport = text("STR_NOTSUPPORT");
  std::string _strSharepaperPost = text("STR_SHAREPAPER_POST");
  std::string _strAppstore = text("STR_APPSTORE");
  std::string _strPlaystore = text("STR_PLAYSTORE");
  // Differs from _strInquiry further down only in the capital Q. Both look up STR_INQUIRY and so
  // start out equal, but they are two strings.
  std::string _strInQuiry = text("STR_INQUIRY");
  std::string _strRequestContactusUDID = text("STR_REQUEST_CONTACTUS_UDID");
  std::string _strEmailSend = text("STR_EMAIL_SEND");
  // Titles, captions and values of the settings popup.
  // The settings popup's captions. Every one but the third is a fixed text
  // in its English form; looked up by key so that they read in the user's
  // language too (the English cells hold those fixed texts).
  std::vector<std::string> _strSettingMain = {
      text("STR_SETTING_TITLE"),   text("STR_SETTING_SOUNDS"),  text("STR_SETTINGS"),
      text("STR_SETTING_SQUEEZE"), text("STR_SETTING_HOTKEYS"), text("STR_SETTING_ALARMS"),
      text("STR_SETTING_REVIEW"),  text("STR_SETTING_VERSION")};
  // Laid out as caption and value in turn: 0 voice, 1 on, 2 effect, 3 on, 4 vibration, 5 on.
  // Inserting an entry shifts every later index. The value entries are the word for "on", not the
  // state of the setting.
  std::vector<std::string> _strSettingSounds = {
      text("STR_SETTING_VOICE"), text("STR_SETTING_ON"),        text("STR_SETTING_EFFECT"),
      text("STR_SETTING_ON"),    text("STR_SETTING_VIBRATION"), text("STR_SETTING_ON")};
  // Eleven entries: 0 is the type caption with basic, advanced and expert at 1 to 3; 4 is the
  // color caption with banker at 5 and player at 6; automatic display and sound follow at 7 and 9,
  // each with its "on" text right after it.
  std::vector<std::string> _strSettingScoreboard = {
      text("STR_SETTING_TYPE"),   text("STR_SETTING_BASIC"),       text("STR_SETTING_ADVANCED"),
      text("STR_SETTING_EXPERT"), text("STR_SETTING_COLOR"),       text("STR_SETTING_BANKER"),
      text("STR_SETTING_PLAYER"), text("STR_SETTING_AUTODISPLAY"), text("STR_SETTING_ON"),
      text("STR_SETTING_SOUND"),  text("STR_SETTING_ON")};
  // Guide and effect take two entries each, starting at 0 and 2, the card direction and its value
  // stand at 4 and 5, and the last entry, 6, is a caption with no value after it.
  std::vector<std::string> _strSettingSqueeze = {
      text("STR_SETTING_GUIDE"),         text("STR_SETTING_ON"),
      text("STR_SETTING_EFFECT"),        text("STR_SETTING_ON"),
      text("STR_SETTING_CARDDIRECTION"), text("STR_SETTING_VERTICAL"),
      text("STR_SETTING_HOWTOSQUEEZE")};
  // The captions sit at 0, 2 and 3. Entries 1 and 4 make no lookup but must stay, since without
  // entry 1 the update caption would move from 2 to 1.
  std::vector<std::string> _strSettingVersion = {text("STR_SETTING_CURRENTVERSION"), "",
                                                 text("STR_SETTING_UPDATE"),
                                                 text("STR_SETTING_LATESTVERSION"), ""};

  // --- texts of the table game and its account screens (the scoreboard reads none)
  std::string _strLoginInputEmail = "Please enter your e-mail address.";
  // Literals such as this one read the same in every language. To have one translated, replace the
  // literal with a text() call and add its key to the tables.
  std::string _strCheckEmailInLogin = "Please check your e-mail address.";
  std::string _strCheckPasswordInLogin = "Please check your password.";
  std::string _strCheckNicknameInLogin = "Please check your nickname.";
  std::string _strCreateAccountFailed = "The account could not be created.";
  std::string _strLoginDenied = "The login was refused.";
  std::string _strInputChangePassword = "Please enter a new password.";
  // Success comes first: entry 0 is the good outcome and entry 1 the failure, so a flag that is 1
  // on success cannot be used directly as the index.
  std::vector<std::string> _strChangePasswordResult = {"Your password has been changed.",
                                                       "Your password could not be changed."};
  std::string _strChangePasswordCheckMsg = "The two passwords do not match.";
  std::string _strGiftMsg = "You have received a gift.";
  std::vector<std::string> _strMailMsgList = {"You have new mail.", "There is no mail."};
  std::string _strPlayAsGuest = "Play as Guest";
  std::string _strLogin = "Log In";
  std::string _strMakeAccount = "Create Account";
  std::string _strAccountCreated = "Your account has been created.";
  // Looked up, unlike its neighbours, so it follows the language while _strEmailInLoginInput stays
  // "E-mail".
  std::string _strEmail = text("STR_EMAIL");
  std::string _strPassword = "Password";
  std::string _strForgotPassword = "Forgot your password?";
  std::string _strNickname = "Nickname";
  std::string _strRegister = "Register";
  std::string _strThankYou = "Thank you!";
  std::string _strCompleteToPurchase = "Your purchase is complete.";
  std::string _strPurchase = "Purchase";
  std::string _strYouveGot = "You've got";
  std::string _strChips = "Chips";
  std::string _strCongratulations = "Congratulations!";
  std::string _strLuckyBonus = "Lucky Bonus";
  std::string _strFree = "Free";
  std::string _strFreeChips = "Free Chips";
  std::string _strVertical = "Vertical";
  std::string _strHorizontal = "Horizontal";
  std::string _strChangePassword = "Change Password";
  std::string _strLogOut = "Log Out";
  std::string _strInfo = "Info";
  std::string _strEmailInLoginInput = "E-mail";
  std::string _strEnterYourEmail = "Enter your e-mail address";
  std::string _strYourPasswordSentEmail = "Your password has been sent to your e-mail address.";
  std::string _strInvalidEmail = "This e-mail address is not registered.";
  std::string _strWelcomeToTheGame = "Welcome to the game!";
  std::string _strWelcome = "Welcome";
  std::string _strNoResponseServer = "The server does not respond.";
  std::string _strTakePhoto = "Take Photo";
  std::string _strChooseExisting = "Choose Existing";
  std::string _strWillYouLogOut = "Do you want to log out?";
  std::string _strChangeAccountFromGuest = "Create an account to keep what you won as a guest.";
  std::string _strRank = "Rank";
  std::string _strReviewCompleteMsg = "Thank you for your review!";
  std::string _strReviewMsg = "Please tell us what you think in a review.";
  std::string _strPurchaseFailTitle = "Purchase Failed";
  std::string _strPurchaseFailMsg = "The purchase could not be completed.";
  std::string _strMax = "Max";
  std::string _strMin = "Min";
  std::string _strKey = "Key";
  std::string _strTapJoy = "Tapjoy";
  std::string _strBonus = "Bonus";
  std::string _strHelloIam = "Hello, I am";
  std::string _strTapjoyFreechips = "Free chips from Tapjoy";
  std::string _strOops = "Oops!";
  std::string _strAllUsersOccupied = "Every seat at this table is taken.";
  std::string _strInvalidEmailAddress = "Please enter a valid e-mail address.";
  std::string _strShouldbehigherlevel = "You need a higher level for this table.";
  std::string _strContactUsMsg = "Write to us with your question or suggestion.";
  std::string _strInquiry = text("STR_INQUIRY");
  std::string _strQuitAppMsg = "Do you want to quit the game?";
  std::string _strJoinTableFailed = "Could not join the table.";
  std::string _strSystemMaintenance = "The system is under maintenance.";
  std::string _strAccount = "Account";
  std::string _strFollow = "Follow";
  std::string _strFollowing = "Following";
  std::string _strChatOff = "Chat Off";
  std::string _strChatOn = "Chat On";
  std::string _strChipsStore = "Chips Store";
  std::string _strNews = "News";
  std::string _strGameHistory = "Game History";
  std::string _strPurchaseLog = "Purchase Log";
  std::string _strNotice = "Notice";
  std::string _strContactUs = "Contact Us";
  std::string _strHelp = "Help";
  std::string _strLuckyBonusMsg = "You won the lucky bonus!";
  std::string _strPurchaseChips = "Purchase Chips";
  // The labels are written out again rather than taken from _strChipsStore and _strNews, so a new
  // wording has to be made in both places. The tab lists below repeat other fields in the same
  // way.
  std::vector<std::string> _strTopTab = {"Lobby", "Chips Store", "News"};
  std::vector<std::string> _strRightTab = {"Game History", "Purchase Log", "Settings"};
  std::vector<std::string> _strBottomTab = {"Account", "Help", "Contact Us"};
  std::string _strMore = "More";
  // This and the next three fields use the keys of entries 2, 4, 5 and 3 of _strMarkingCardGraph,
  // in that order.
  std::string _strMarkingTie = text("STR_MARKING_TIE");
  std::string _strMarkingPP = text("STR_MARKING_PP");
  std::string _strMarkingBP = text("STR_MARKING_BP");
  std::string _strMarkingNatural = text("STR_MARKING_NATURAL");
  std::string _strWins = text("STR_WINS");
  // STR_BANKER, STR_MARKING_BANKER and STR_SETTING_BANKER are three terms, each with its own
  // translation, so correcting one does not correct the others. The same holds for the player
  // texts.
  std::string _strBanker = text("STR_BANKER");
  std::string _strPlayer = text("STR_PLAYER");
  std::string _strColor = text("STR_COLOR");
  std::string _strScoreboard = text("STR_SCOREBOARD");
  std::string _strButtonMarkBP = text("BUTTON_MARK_BP");
  std::string _strButtonMarkPP = text("BUTTON_MARK_PP");
  std::string _strButtonMarkNatural = text("BUTTON_MARK_NATURAL");
  std::string _strTie = text("STR_TIE");
  std::string _strHelpWeb = text("STR_HELP");
  std::string _strBankerBar = text("STR_BANKER_BAR");
  std::string _strPlayerBar = text("STR_PLAYER_BAR");
  std::string _strSounds = text("STR_SOUNDS");
  // English counterparts of _strMarkingCardGraph in the same seven positions, 0 player to 6 hands.
  // A change of order in one list has to be made in the other to keep the indices matching.
  std::vector<std::string> _strMarkingCardTexts = {"Player",      "Banker",      "Tie",  "Natural",
                                                   "Player Pair", "Banker Pair", "Hands"};
  std::string _strCheckIos = text("STR_CHECKIOS");
  std::string _strCannotScreenShot = text("STR_CANNOTSCREENSHOT");
  std::string _strGameCount = text("STR_GAMECOUNT");
  std::vector<std::string> _strVAROMenu = {"Menu", "New", "Open", "Share", "Settings"};
  std::string _strOtherAppTitle = "Baccarat Live Table";

  // Static members exist once for the program and can be read without an instance. They hold
  // literals only: a text() call here would run during static initialization, before main, and not
  // when the manager is made.
  static inline std::string _strNoResponseFromServer = "No response from the server.";
  static inline std::string _strNoMorePassAllowed = "You cannot pass any more this game.";
  static inline std::string _strForceLeftByMaxPass =
      "You passed too many times and have left the table.";
  static inline std::string _strChatPlaceholder = "Type a message";
  static inline std::string _strShortChat1 = "Good luck!";
  static inline std::string _strShortChat2 = "Nice hand!";
  static inline std::string _strShortChat3 = "Thank you!";
  static inline std::string _strShortChat4 = "Hurry up, please.";
  static inline std::string _strShortChat5 = "See you!";
  static inline std::string _strNoMoreChipsInGameTitle = "Out of Chips";
  static inline std::string _strNoMoreChipsInGameMessage = "You have no chips left for this game.";
  static inline std::string _strNoMoreChipsInJoinMessage =
      "You need more chips to join this table.";
  static inline std::string _strNoMoreChipsWishToPurchase = "Would you like to buy chips?";
  static inline std::string _strRefillTitle = "Refill";
  // First half of one question that _strRefillEnquiry2 completes; there is no space at the join.
  static inline std::string _strRefillEnquiry1 = "Would you like to refill your chips";
  static inline std::string _strRefillEnquiry2 = "for free?";
  static inline std::string _strLevelupTitle = "Level Up!";
  static inline std::string _strLevelupSmallTitle = "Level Up";
  static inline std::string _strLevelupMsg1 = "You have reached level";
  static inline std::string _strLevelupMsg2 = "Keep playing for bigger rewards.";
  static inline std::string _strMarkingCardPurchaseChip1 = "Buy chips to use the scoreboard";
  static inline std::string _strMarkingCardPurchaseChip2 = "at the table.";
  static inline std::string _strUnableToConnect = "Unable to connect to the server.";
  static inline std::string _strUnableToLeave = "You cannot leave the table during a hand.";
  static inline std::string _strLeaveTableAlert = "Do you want to leave the table?";
  static inline std::string _strMenuLobby = "Lobby";
  static inline std::string _strMenuBuyChips = "Buy Chips";
  static inline std::string _strMenuGameHistory = "Game History";
  static inline std::string _strMenuPurchaseLog = "Purchase Log";
  static inline std::string _strMenuSettings = "Settings";
  static inline std::string _strMenuCancel = "Cancel";

 protected:
  // The lookups are already done by the time this runs. Keeping the game object across loads is
  // what lets the fields outlive the scene they were made in; otherwise a new manager would have
  // to look them all up again.
  void init() override { world().keepAcrossLoads(gameObject()); }

 private:
  // The text of a key of "00.Main" through the localization manager.
  static std::string text(const char* key);
  // Gives one result per key, in the order given, so a key's position in the list is the index of
  // its text. Static like text(), so it touches no field of the object still being built.
  static std::vector<std::string> texts(std::initializer_list<const char*> keys);

  // Static so that Instance() can set it before the object exists, since construction is what runs
  // the lookups. Both Instance() and text() fetch the manager again whenever this tests empty.
  static inline engine::Ref<LocalizationManager> _localizationManager;
};

}  // namespace frame
