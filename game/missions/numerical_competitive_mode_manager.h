#pragma once

// Difficulty of the gangsters of the competitive, hostage-rescue and bomb-defusal modes. They
// hit harder from the third finished mission on and aim by their skill from the sixth on.
class NumericalCompetitiveModeManager {
public:
  // Damage per shot by the finished-mission counter of the game manager (0 without one).
  static float getAtk();
  static float getAtk(int ydcount);
  // Chance that a shot hits, by the gangster's skill 0..100.
  static float getHitRate(float ai);
  static float getHitRate(float ai, int ydcount);
  static float getAK47AttackTimeInterval() { return 0.101f; }
  static float getM4AttackTimeInterval() { return 0.066f; }
};
