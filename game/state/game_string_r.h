/*
 * Holds shared texts in two forms. The std::string members are only declared here and need one
 * definition each in a source file, so their wording can change without touching this header. The
 * constexpr const char* members carry their text in the header and are usable at compile time.
 * Everything is static, so the texts are read through the class name and no object is needed.
 */
#pragma once

#include <string>

// The game's fixed message texts. A "$" marks where the user puts a number or a name (every
// occurrence, by plain replacement); `upgradeLevelNeedCoins` also has a lower-case "c" for the
// cost.
class GameStringR {
public:
  GameStringR() = default;

  // These are const, so a text with "$" has to be copied before the mark is replaced. They may be
  // constructed at run time, so other static initialisers should not count on them being ready.
  static const std::string gCooling;
  static const std::string eCooling;
  static const std::string needKill;
  static const std::string buySuccess;
  static const std::string noCoins;
  static const std::string upgradeLv;
  static const std::string upgradeSuccess;
  static const std::string upgradeLevelNeedCoins;
  static const std::string LvMax;
  static const std::string QTY;
  static const std::string TJResult;
  static const std::string TJBestResult;
  static const std::string unlockMapSuccess;
  static const std::string getCoins;
  static const std::string unlockGunSuccess;
  static const std::string curDefense;
  static const std::string upgradeToDefense;
  static const std::string unlockSuccessGunAndEquiped;
  static const std::string fCoins;
  static const std::string fLevel;
  static const std::string fWin;
  static const std::string maxKills;
  static const std::string fPass;
  static const std::string receiveCoins;
  static const std::string noBullets;
  static const std::string noBombs;
  static const std::string cantBuyBullet;
  static const std::string maxedLevel;
  static const std::string coins;
  static const std::string task1;
  static const std::string task2;
  static const std::string task3;
  static const std::string tjUpgradeTo;

  static constexpr const char* unlock = "Unlock";
  static constexpr const char* LCoins = "Coins";
  static constexpr const char* LDecoy = "Decoy";
  static constexpr const char* LBlood = "Blood";
  static constexpr const char* LGrenade = "Grenade";
  static constexpr const char* LGloves = "Gloves";
  static constexpr const char* LArmor = "Armor";
  static constexpr const char* LAKGold = "Glod AK";
  static constexpr const char* LHK23Gold = "Glod HK23";
  static constexpr const char* equip = "Equip";
  static constexpr const char* equiped = "Equiped";
  // Begins with a line break, which puts the word on a new line below any text before it.
  static constexpr const char* buy = "\r\nBuy";
  static constexpr const char* getGift1Success = "getGift1Success";
};
