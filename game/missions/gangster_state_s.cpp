/*
 * Maps gangster poses to animation clip names and works out which reload pose follows a shooting
 * pose. Each pose enum has a table indexed by its numeric value; the clipName overloads choose the
 * table by enum type and share one bounds-checked lookup. fightingSlot and reloadPoseFor use no
 * table but compute from the enum values. Enum order, table order and that arithmetic therefore
 * have to change together.
 */
#include "game/missions/gangster_state_s.h"

#include <array>
#include <cstddef>

namespace {

// N is taken from the table, so the bound follows its length. A value outside it, negative ones
// included, gives "" instead of a read past the end.
template <std::size_t N, class E>
const char* lookup(const std::array<const char*, N>& names, E pose) {
  int i = static_cast<int>(pose);
  return i >= 0 && i < static_cast<int>(N) ? names[i] : "";
}

// Position is the pose value, so an entry can't be moved or dropped on its own. Names repeat:
// poses 1 and 5 both give walk_free, so a clip name does not lead back to a single pose.
constexpr std::array<const char*, 9> kIdle = {
    "",          "walk_free",        "idle_stand_free1", "idle_stand_free2", "run_ShotGun",
    "walk_free", "idle_stand_free1", "walk_free_AK47",   "run_AK47"};
constexpr std::array<const char*, 7> kReadyFight = {"",
                                                    "idle_crouch_AK47",
                                                    "idle_stand_AK47",
                                                    "hide_stand_idle_AK47",
                                                    "idle_crouch_ShotGun",
                                                    "idle_stand_ShotGun",
                                                    "hide_stand_idle_ShotGun"};
constexpr std::array<const char*, 5> kHide = {"", "hide_stand_walk_AK47", "run_AK47",
                                              "hide_stand_walk_ShotGun", "run_ShotGun"};
// Entries 5 and 15 share run_AK47, and 10 and 20 share run_ShotGun: the plain run looks the same
// in the front and up groups. Entries 1 and 2 are blank although the enum names those poses.
constexpr std::array<const char*, 23> kFighting = {"",
                                                   "",
                                                   "",
                                                   "walk_shootfront_AK47",
                                                   "run_shootfront_AK47",
                                                   "run_AK47",
                                                   "stand_shootfront_AK47",
                                                   "crouch_shootfront_AK47",
                                                   "walk_shootfront_ShotGun",
                                                   "run_shootfront_ShotGun",
                                                   "run_ShotGun",
                                                   "stand_shootfront_ShotGun",
                                                   "crouch_shootfront_ShotGun",
                                                   "walk_shootup_Ak47",
                                                   "run_shootup_AK47",
                                                   "run_AK47",
                                                   "stand_shootup_AK47",
                                                   "crouch_shootup_Ak47",
                                                   "walk_shootup_ShotGun",
                                                   "run_shootup_ShotGun",
                                                   "run_ShotGun",
                                                   "stand_stootup_ShotGun",
                                                   "crouch_shootup_ShotGun"};
// Run, stand, crouch for the AK47, then the same for the shotgun. RELOAD has the same order, and
// reloadPoseFor computes its result from it.
constexpr std::array<const char*, 7> kReload = {"",
                                                "run_reload_AK47",
                                                "stand_reload_AK47",
                                                "crouch_reload_AK47",
                                                "run_reload_ShotGun",
                                                "stand_reload_ShotGun",
                                                "crouch_reload_ShotGun"};
constexpr std::array<const char*, 7> kDie = {"",
                                             "die_crouch_AK47",
                                             "die_crouch_ShotGun",
                                             "die_frontdown",
                                             "die_backdown",
                                             "die_leftdown",
                                             "die_rightdown"};

} // namespace

const char* clipName(IDLE pose) {
  return lookup(kIdle, pose);
}
const char* clipName(READYFIGHT pose) {
  return lookup(kReadyFight, pose);
}
const char* clipName(HIDE pose) {
  return lookup(kHide, pose);
}
const char* clipName(FIGHTING pose) {
  return lookup(kFighting, pose);
}
const char* clipName(RELOAD pose) {
  return lookup(kReload, pose);
}
const char* clipName(DIE pose) {
  return lookup(kDie, pose);
}

int fightingSlot(FIGHTING pose) {
  int v = static_cast<int>(pose);
  // Must precede the modulo: without it 23 would come out as slot 0, a walk-shoot, and 0 as -3.
  // Within the range, Run_ShootUp_AK47 is 14 and (14 - 3) % 5 = 1.
  if (v < 3 || v > 22) return -1;
  return (v - 3) % 5;
}

// Crouch_ShootFront_ShotGun is 12: group (12 - 3) / 5 = 1 is odd, so shotgun, and slot 4 gives
// base 4 + kind 2 = 6, Crouch_Reload_ShotGun. Walk_ShootUp_Ak47 is 13: group 2, slot 0, so 1 + 0 =
// 1, Run_Reload_AK47.
RELOAD reloadPoseFor(FIGHTING pose) {
  int v = static_cast<int>(pose);
  int slot = fightingSlot(pose);
  if (slot < 0 || slot == 2) return RELOAD::None;
  // Groups alternate AK47, shotgun, AK47, shotgun.
  bool shotGun = ((v - 3) / 5) % 2 == 1;
  int base = shotGun ? 4 : 1;
  // No reload pose exists for walking, so slots 0 and 1 both take the run one. Slot 2 has already
  // returned, which leaves 3 and 4 to become 1 and 2.
  int kind = slot <= 1 ? 0 : slot - 2; // Run, stand, crouch reload.
  return static_cast<RELOAD>(base + kind);
}
