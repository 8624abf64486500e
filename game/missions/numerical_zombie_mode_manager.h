#pragma once

// Counts of the zombie mode's waves, the player's defence bonus there, and the coins of a kill
// in every mode.
class NumericalZombieModeManager {
public:
  // Zombies of each of the two common kinds in a level's wave.
  static int getEnemyCountUnBoss(int level);
  static int getEnemyCountMediumBoss(int level);
  // 2 on every tenth level, else 1.
  static int getEnemyCountBoss(int level);
  // Template index among `n` templates, cycling with the level; never negative for n > 0.
  static int getZombieType(int level, int n);
  static int getMediumBoss(int level, int n);
  static int getBoss(int level, int n);
  // Health bonus of a player of defence level `plevel` at zombie level `curlevel`: about 42 per
  // level, up to the player's own level.
  static float getPlayerDefense(int plevel, int curlevel);
  // Coins for a kill after `hitedCount` hits with the gun in hand (game state read).
  static int rewardCoins(int hitedCount);
  // The same from explicit inputs: a grenade kill pays 60, else a share of the bullets spent.
  static int rewardCoins(int hitedCount, bool grenadeInHand, int clipPrice, int bulletsPerClip,
                         bool zombieMode);
  // Coins for the next defence level.
  static int needCoinsUpgrade(int plevel);
  // Kill goal of a zombie level: every zombie of its wave.
  static int killGoal(int level);
};
