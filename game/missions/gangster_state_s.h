#pragma once

// State of a sniper-mode gangster.
enum class GangsterStateS {
  Idle = 0,          // Strolls between walk points and stands about.
  ReadyFight = 1,    // Waits at its hiding point, facing the player.
  Hide = 2,          // Walks to its hiding point.
  Fighting = 3,      // Moves between shooting poses and shoots the player.
  FindingPlayer = 4, // Lost sight of the player and searches.
  Reload = 5,        // Plays its reload clip.
  Die = 6,           // Dead; the body lies until the next wave.
};

// The alert of the whole mission, raised by the player's first hit.
enum class CrossFireState { NO_CrossFire = 0, CrossFire = 1 };

// The gun a gangster carries.
enum class GunType { AK47 = 0, ShotGun = 1 };

// Poses of each state; each names the clip the pose step plays. 0 is no pose chosen yet.
enum class IDLE {
  None = 0,
  Walk_Free = 1,
  Idle_Stand1 = 2,
  Idle_Stand2_ShotGun = 3,
  RUN_ShotGun = 4,
  Walk_Free2 = 5,
  Idle_Stand12 = 6,
  Walk_Free_AK47 = 7,
  RUN_AK47 = 8,
};

enum class READYFIGHT {
  None = 0,
  Idle_Crouch_AK47 = 1,
  Idle_Stand_AK47 = 2,
  Hide_Stand_Idle_AK47 = 3,
  Idle_Crouch_ShotGun = 4,
  Idle_Stand_ShotGun = 5,
  Hide_Stand_Idle_ShotGun = 6,
};

// Shared by the hide and the search states.
enum class HIDE {
  None = 0,
  Hide_Stand_Walk_AK47 = 1,
  RUN_AK47 = 2,
  Hide_Stand_Walk_ShotGun = 3,
  RUN_ShotGun = 4,
};
using FINDINGPLAYER = HIDE;

// Values 3 to 22 are four groups of five: walk-shoot, run-shoot, run, stand-shoot,
// crouch-shoot. 1 and 2 are never chosen.
enum class FIGHTING {
  None = 0,
  Hide_Stand_Walk_AK47 = 1,
  Hide_Stand_Walk_ShotGun = 2,
  Walk_ShootFront_AK47 = 3,
  Run_ShootFront_AK47 = 4,
  RUN_AK47 = 5,
  Stand_ShootFront_AK47 = 6,
  Crouch_ShootFront_AK47 = 7,
  Walk_ShootFront_ShotGun = 8,
  Run_ShootFront_ShotGun = 9,
  RUN_ShotGun = 10,
  Stand_ShootFront_ShotGun = 11,
  Crouch_ShootFront_ShotGun = 12,
  Walk_ShootUp_Ak47 = 13,
  Run_ShootUp_AK47 = 14,
  RUN_AK472 = 15,
  Stand_ShootUp_AK47 = 16,
  Crouch_ShootUp_Ak47 = 17,
  Walk_ShootUp_ShotGun = 18,
  Run_ShootUp_ShotGun = 19,
  RUN_ShotGun2 = 20,
  Stand_StootUp_ShotGun = 21,
  Crouch_ShootUp_ShotGun = 22,
};

enum class RELOAD {
  None = 0,
  Run_Reload_AK47 = 1,
  Stand_Reload_AK47 = 2,
  Crouch_Reload_AK47 = 3,
  Run_Reload_ShotGun = 4,
  Stand_Reload_ShotGun = 5,
  Crouch_Reload_ShotGun = 6,
};

enum class DIE {
  None = 0,
  Die_Crouch_AK47 = 1,
  Die_Crouch_ShotGun = 2,
  Die_FrontDown = 3,
  Die_BackDown = 4,
  Die_LeftDown = 5,
  Die_RightDown = 6,
};

// Clip names of the poses; "" for None and for poses that play nothing.
const char* clipName(IDLE pose);
const char* clipName(READYFIGHT pose);
const char* clipName(HIDE pose);
const char* clipName(FIGHTING pose);
const char* clipName(RELOAD pose);
const char* clipName(DIE pose);

// Place of a fighting pose in its group of five: 0 walk-shoot, 1 run-shoot, 2 run,
// 3 stand-shoot, 4 crouch-shoot; -1 for None and the two poses never chosen.
int fightingSlot(FIGHTING pose);
// The reload pose that follows a fighting pose; None after a run pose.
RELOAD reloadPoseFor(FIGHTING pose);
