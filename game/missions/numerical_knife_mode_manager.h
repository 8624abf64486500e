#pragma once

// Difficulty of the knife mode's gangsters.
class NumericalKnifeModeManager {
public:
  // 10 to 24 damage per blow.
  static float getAtk();
  static float getAttackTimeInterval() { return 0.3f; }
  // Only the whole part of the skill counts.
  static float getHitRate(float ai);
};
