#pragma once

// Difficulty of the elite mode's gangsters: stronger with every wave and every extra opponent
// in it.
class NumericalEliteModeManager {
public:
  // Damage per shot for a wave of `number` opponents at wave `level`; never above 20.
  static float getAtk(int number, int level);
  // Opponents in an elite wave: 2 up to wave + 3, at most 6.
  static int getZORGCount(int wave);
  static float getHitRateGangster();
  static float getAK47AttackTimeInterval() { return 0.1173333f; }
  static float getM4AttackTimeInterval() { return 0.066f; }
};
