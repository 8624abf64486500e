#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/state/weapon_r.h"

// The weapon table, read once per run from the packaged "Weapons" table, in index order: a
// record's position is its GUNS index. Answers which slot and which kind a gun is, and which
// guns the player holds. Owned by GameR. Main thread only.
class WeaponManagerR {
public:
  // Parses the packaged table and loads every record's stored keys. A damaged table, or one
  // that breaks the packaged table's rules (CheckPackaged), is logged and leaves the table
  // empty.
  WeaponManagerR();
  // The same from a given table text (tests and tools).
  explicit WeaponManagerR(const std::string& tableText);

  std::vector<std::unique_ptr<WeaponR>> weapons;

  static const std::vector<int> wpAll;
  static const std::vector<int> wpSniperIndex;
  static const std::vector<int> subGunIndex;
  static const std::vector<int> mainGunIndex;
  static const std::vector<int> wpHandgunIndex;
  static const std::vector<int> wpShotgunIndex;
  static const std::vector<int> wpRifleIndex;
  static const std::vector<int> wpHeavyMachineGunIndex;
  static const std::vector<int> wpKnifeIndex;

  // None outside the table.
  WeaponR* GetWeapon(int index) const;
  // The record of the gun in hand; none when the gun has no record.
  WeaponR* GetCurSelectWeapon() const;
  int getCurSelectedGun() const;
  int getCurSelectedMainGun() const;
  int getCurSelectedSubGun() const;

  // Files the gun in its slot (main or secondary) and puts it in hand; all stored.
  void EquipeGun(int gun);
  // Mission start: the secondary gun stays in hand, anything else gives way to the main gun.
  void EquipeCurSelectedGun();

  bool CheckBMainGun(int gun) const;
  bool CheckBSubGun(int gun) const;
  static bool CheckBSubGun1(int gun);
  bool isSniper(int gun) const;
  bool isJuji(int gun) const;
  bool isJujiCurSelectGun() const;
  bool isKnife(int gun) const;
  bool isMainGunCurSelectGun() const;
  bool CheckCurGunEquiped(int gun) const;

  void SetWeaponsPref(const std::vector<engine::GameObject*>& objects);
  void SwitchWeapon(int /*gun*/) {}
  void InitWpRMB() {}
  void SetGunActive(int gun);
  void EquipSniperWp();
  void EquipKnifeWp();

  static constexpr const char* kResource = "Weapons";
  // The packaged table: the guns 0 to 22 and the record of the grenade in hand.
  static constexpr size_t kRecordCount = 24;

  // Whether parsing stores the first-run values of the "clips" and "active" elements.
  enum class FirstRun { Store, Skip };

  // Reads a table text into records; false (and a log line naming the fault) when the text is
  // not a valid table. Records read before a fault have stored their first-run values.
  static bool Parse(const std::string& tableText, std::vector<std::unique_ptr<WeaponR>>& out,
                    FirstRun firstRun = FirstRun::Store);
  // The packaged table's own rules beyond the format: exactly kRecordCount records, each with
  // the id of its position + 1 and a sprite name of its own (the suffix of its stored keys).
  // False, with a log line naming the fault, otherwise. Stores nothing.
  static bool CheckPackaged(const std::string& tableText);

private:
  void build(const std::string* tableText);
};
