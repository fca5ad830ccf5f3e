/*
 * Keeps the app's display texts as public strings with English defaults, which callers read
 * through the singleton. The setting lists are positional: each lines up entry for entry with the
 * settings popup's LABEL enumeration for the same page, so inserting or moving an entry shifts the
 * captions after it. On creation, init() has the world keep the host object across loads, so the
 * texts stay with one instance.
 */
#pragma once

#include <string>
#include <vector>

#include "frame/ComponentSingleton.h"

namespace frame {

// The texts the app shows, by field, resolved once when the manager is made.
class TextManager : public ComponentSingleton<TextManager> {
 public:
  static TextManager* Instance() { return instance(); }

  std::string _strAppTitle = "Baccarat Scoreboard";
  std::string _strOK = "OK";
  std::string _strCancel = "Cancel";
  std::string _strMarkingPlayer = "Player";
  std::string _strMarkingBanker = "Banker";
  std::string _strRequestContactusUDID = "Would you like to write to us?";
  std::string _strInQuiry = "Inquiry";
  std::string _strEmailSend = "";
  // "STR_MARKING_PLAYER", "STR_MARKING_BANKER", "STR_MARKING_TIE", "STR_MARKING_NATURAL",
  // "STR_MARKING_PP", "STR_MARKING_BP", "STR_GAMECOUNT": result labels and count captions.
  std::vector<std::string> _strMarkingCardGraph = {"P",      "B",      "T",    "Natural",
                                                   "P Pair", "B Pair", "Hands"};
  std::vector<std::string> _strSettingMain = {"Setting",  "Sounds & Vibrate", "Scoreboard",
                                              "Squeeze",  "Chat Hotkeys",     "Alarms",
                                              "Write a Review", "Version"};
  std::vector<std::string> _strSettingSounds = {"Voice", "ON", "Effect", "ON", "Vibration", "ON"};
  // Indices 1 to 3 name the scoreboard types, 5 and 6 the two sides of the colour cell, and 8 and
  // 10 are the button texts for the titles at 7 and 9.
  std::vector<std::string> _strSettingScoreboard = {"Type",   "Basic", "Advanced",     "Expert",
                                                    "Color",  "Banker", "Player", "Auto Display",
                                                    "ON",     "Sound", "ON"};
  std::vector<std::string> _strSettingSqueeze = {"Guide", "ON", "Effect", "ON", "Card Direction",
                                                 "Vertical", "How to Squeeze"};
  // Captions sit at 0, 2 and 3; 1 and 4 belong to the version cells and must keep their places.
  std::vector<std::string> _strSettingVersion = {"Current Version", "", "Update",
                                                 "Lastest Version", ""};

 protected:
  void init() override { world().keepAcrossLoads(gameObject()); }
};

}  // namespace frame
