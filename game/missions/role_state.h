#pragma once

// The AI state of the state-machine opponents (and of the clip-animation family).
enum class RoleState : int {
  None = 0,
  Idle = 1,
  Hide = 2,
  RandomWalk = 3,
  ReadyFight = 4,
  Fighting = 5,
  FightingDestroyObj = 6,
  FightingEggObj = 7,
  FindingPlayer = 8,
  FindingDestroyObj = 9,
  FindingEggObj = 10,
  Reload = 11,
  Die = 12,
  Hited = 13,
  NurseHostage = 14,
  SeekHostage = 15,
};
