#pragma once

#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

class PlayerRManager;

// The player's profile: coins, defence, the selected guns, the mission's health and shot
// counters and the statistics per mode. One per run, in PlayerRManager::player. Stored fields
// live under "P." keys; every stored setter writes its key and saves at once. Main thread only.
class PlayerR {
public:
  PlayerR();
  ~PlayerR();
  PlayerR(const PlayerR&) = delete;
  PlayerR& operator=(const PlayerR&) = delete;

  // Writing the field changes memory only; the next stored write includes it.
  int coins = 0;
  // Defence points; writing the field changes memory only.
  float defense = 0;
  bool data = true;
  float blood = 100;
  int curSelectedGun = 0;
  int curSelectedMainGun = 0;
  int curSelectedSubGun = 0;
  int shootCount = 0;
  int shoothited = 0;
  float moveSpeed = 0;
  int level = 0;
  float levelUpgrade = 0;
  int head = 0;
  std::string name;
  std::string pid;
  std::string devn;
  bool bStartedGame = false;
  float defensePower = 1;
  int killCount = 0;
  int CWin = 0, CLost = 0, CKills = 0, CHeadShots = 0;
  bool bGift1 = false, bGift2 = false, bGift3 = false;
  int rateCount = 0;
  int EWin = 0, ELost = 0, EKills = 0, EHeadShots = 0;
  int SWin = 0, SLost = 0, SKills = 0, SHeadShots = 0;
  int KWin = 0, KLost = 0, KKills = 0, KHeadShots = 0;
  engine::Ref<engine::GameObject> playerController;
  // The rig: a detached one of the record until the scene's rig takes its place; reads empty
  // once that rig is destroyed.
  engine::Ref<PlayerRManager> playerManager;

  // Loads every stored key; needs the weapon table for the owned-gun checks.
  void initPlayer();

  int getCoins() const { return coins; }
  void setCoins(int value);
  void addCoins(int n);

  float getDefense() const { return defense; }
  void setDefense(float value);

  int deflevel() const { return m_deflevel; }
  // Memory only; recomputes the damage factor.
  void set_deflevel(int value);
  void setDefLevel(int value);
  void setLevel(int value);
  void setLevelUpgrade(float progress);

  int getCurSelectedGun() const { return curSelectedGun; }
  int getCurSelectedMainGun() const { return curSelectedMainGun; }
  int getCurSelectedSubGun() const { return curSelectedSubGun; }
  void setCurSelectedGun(int gun);
  void setCurSelectedMainGun(int gun);
  void setCurSelectedSubGun(int gun);

  float getBlood() const { return blood; }
  void setBlood(float value) { blood = value; }
  float ReduceBlood(float r) {
    blood -= r;
    return blood;
  }
  void AddBlood(float a) { blood += a; }

  void setCTJ(bool win, int kills, int headShots);
  void getCTJ(int mapNumber);
  void setSTJ(bool win, int kills, int headShots);
  void setKTJ(bool win, int kills, int headShots);
  void setETJ(bool win, int kills, int headShots);
  void addKillCount(int n);

  void setCWin(int value);
  void setCLost(int value);
  void setCKills(int value);
  void setCHeadShots(int value);
  void setEWin(int value);
  void setELost(int value);
  void setEKills(int value);
  void setEHeadShots(int value);
  void setSWin(int value);
  void setSLost(int value);
  void setSKills(int value);
  void setSHeadShots(int value);
  void setKWin(int value);
  void setKLost(int value);
  void setKKills(int value);
  void setKHeadShots(int value);

  void AddRateCount();
  void setGift1(bool taken);
  void setGift2(bool taken);
  void setGift3(bool taken);
  void setHead(int value);
  void setName(const std::string& value);
  void setPid(const std::string& value);
  void setDevn(const std::string& value);
  void setData(bool value);

  void SetPlayerManager(PlayerRManager* rig);

private:
  void storeInt(const char* key, int& field, int value);

  int m_deflevel = 0;
  std::unique_ptr<PlayerRManager> m_detachedManager;
};
