#pragma once

#include <string>
#include <vector>

// The game's screens, dialogs and phases. The numbers are stored nowhere but are compared by
// value across the game, so 15, 48 and 55 stay unused to keep `NONE` at 58.
enum class GameState : int {
  GAMEPLAY = 0,
  MAP = 1,
  WEAPON = 2,
  EQUIP = 3,
  SHOP2 = 4,
  Attribute = 5,
  QGAMEOVER = 6,
  RECOMMANDEQUIPED = 7,
  SETTING = 8,
  LEVEL = 9,
  MODE = 10,
  QAICOUNTSETTING = 11,
  PAUSE = 12,
  PROGRESS = 13,
  UPGRADEDEFENSE = 14,
  LEVELSELECT = 16,
  UPGRADETJ = 17,
  WPTJ = 18,
  GIFT = 19,
  KEFU = 20,
  EXCHANGE = 21,
  NEWPGIFT = 22,
  MENU = 23,
  LEVELINFO = 24,
  EXIT = 25,
  RATE = 26,
  SHOP = 27,
  PRE = 28,
  GOLDEN = 29,
  SET = 30,
  COST = 31,
  NATURE = 32,
  LEVELINFOR = 33,
  WEAPONINFOR = 34,
  GAME = 35,
  GAMEPAUSE = 36,
  BALANCE = 37,
  UPDATE = 38,
  CODE = 39,
  RANK = 40,
  DEFENSE = 41,
  LOADING = 42,
  CONTINUE = 43,
  FREEMORG = 44,
  MAPDLG = 45,
  GRENADESHOP = 46,
  MEDICALSHOP = 47,
  NOCOINS = 49,
  GETMSG = 50,
  WPRECOMMEND = 51,
  DEFENSEDLG = 52,
  GUIDEPLAY = 53,
  GUIDEMENU = 54,
  RECOMMANDUI = 56,
  OVERRESULT = 57,
  NONE = 58,
};

// The state's name as the debug log shows it; a number without a name prints as the number.
std::string gameStateName(GameState state);
// Every named state, in number order: the names a script's "expect screen" may use.
std::vector<std::string> gameStateNames();
