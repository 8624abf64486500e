#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

// One weapon: what the "Weapons" table says of it and the player's progress with it, stored
// under "W." keys that end with the weapon's sprite name. Owned by the weapon table.
class WeaponR {
public:
  int Id = 0;
  bool IsPistol = false;
  bool IsSniper = false;
  float FRATES = 0;
  float RELOAD = 0;
  int LV = 0;
  std::string name;
  std::string spriteName;
  bool bSniper = false;
  float initAttackPower = 0;
  int bulletsPerClip = 0;
  int clipPrice = 0;
  float price = 0;
  int priceCoins = 0;
  int watchAds = 0;
  int watchedAds = 0;
  int tryGunWatchedAds = 0;
  int rmb = 0;
  float shootingInterval = 0;
  int bullets = 0;
  float attackPower2 = 0;
  bool active = false;
  // Test seam: the record reads as not owned until something owns it (setActive(true)), so
  // tests reach the paths of a locked weapon, which the game itself never shows.
  bool heldLocked = false;
  int clips = 0;
  engine::Ref<engine::GameObject> pref;

  // The base power raised by a fifth per upgrade level: level 5 doubles it.
  float attackPower() const;
  void set_attackPower(float value) { attackPower2 = value; }

  // Every weapon reads as owned: a weapon not yet owned is stored as owned on first read.
  bool Active();
  void set_Active(bool value) { active = value; }
  bool isActive() { return Active(); }

  // With binit the call only fills a key that is still absent (first-run defaults).
  void setActive(bool value, bool binit);
  void setClips(int value, bool binit);
  void setBullets(int value, bool binit);
  void setLV(int value, bool binit);

  int WatchedAds() const { return watchedAds; }
  void set_WatchedAds(int value);

  int UpgradeToLvNeedCoins() const;

  void SetShootingInterval(float seconds) { shootingInterval = seconds; }
  void SetRmb(int value) { rmb = value; }

  // Reads every stored key of the weapon (after the table filled its fixed values).
  void load();

  const std::string& getName() const { return name; }
  void setName(const std::string& value) { name = value; }
  const std::string& getSpriteName() const { return spriteName; }
  void setSpriteName(const std::string& value) { spriteName = value; }
  int getBullets() const { return bullets; }
  int getBulletsPerClip() const { return bulletsPerClip; }
  void setBulletsPerClip(int value) { bulletsPerClip = value; }
  float getInitAttackPower() const { return initAttackPower; }
  void setInitAttackPower(float value) { initAttackPower = value; }
  int getClipPrice() const { return clipPrice; }
  void setClipPrice(int value) { clipPrice = value; }
  float getPrice() const { return price; }
  void setPrice(float value) { price = value; }
  int getClips() const { return clips; }
  float getFRATES() const { return FRATES; }
  void setFRATES(float value) { FRATES = value; }
  float getRELOAD() const { return RELOAD; }
  void setRELOAD(float value) { RELOAD = value; }
  int getLV() const { return LV; }
  engine::GameObject* getPref() const { return pref.get(); }
  void setPref(engine::GameObject* value) { pref = value; }

  static constexpr const char* kBulletKey = "W.bullet";
  static constexpr const char* kAttackPowerKey = "W.attackPower";
  static constexpr const char* kActiveKey = "W.active";
  static constexpr const char* kClipsKey = "W.clips";
  static constexpr const char* kLVKey = "W.LV";
  static constexpr const char* kWatchedAdsKey = "W.WatchedAds";
};
