#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/missions/g_type.h"
#include "game/missions/numerical_competitive_mode_manager.h"
#include "game/missions/numerical_elite_mode_manager.h"
#include "game/missions/numerical_knife_mode_manager.h"
#include "game/state/game_mode.h"

// Gives a gangster that a mission manager has just spawned the difficulty of the mode. A role
// is any opponent with the float fields attackforce, defense, blood, attackTimeInterval, roleAi
// and hitPlayRandom and a GType gtType, so the state-machine opponents pass themselves.
// `modeSkill` is the skill setting (0..100) of the mode's mission manager. Main thread only.
class NumericalFactory {
public:
  // The competitive, hostage-rescue and bomb-defusal gangsters share one table, the knife
  // mode has its own; other modes leave the role as it is. `bZombie` is not used.
  template <class Role>
  static void EquipZombieNumerical(Role& role, bool bZombie, GameMode mode, float modeSkill);
  // The elite mode's gangsters, by the wave number and the size of that wave; zombies keep
  // the numbers of their template.
  template <class Role>
  static void EquipZombieEliteModeNumerical(Role& role, bool bZombie, int wave, int number);
};

template <class Role>
void NumericalFactory::EquipZombieNumerical(Role& role, bool /*bZombie*/, GameMode mode,
                                            float modeSkill) {
  switch (mode) {
  case GameMode::CompetitiveMode:
  case GameMode::HostageRescue:
  case GameMode::BreakBomb:
    role.attackforce = NumericalCompetitiveModeManager::getAtk();
    role.defense = 1;
    role.blood = 100;
    role.attackTimeInterval = role.gtType == GType::GTAK47
                                  ? NumericalCompetitiveModeManager::getAK47AttackTimeInterval()
                                  : NumericalCompetitiveModeManager::getM4AttackTimeInterval();
    role.roleAi = modeSkill;
    role.hitPlayRandom = NumericalCompetitiveModeManager::getHitRate(role.roleAi);
    engine::log::info("hitPlayRandom: " + engine::text::formatFloat(role.hitPlayRandom) +
                      " reward: 0");
    break;
  case GameMode::KnifeMode:
    role.attackforce = NumericalKnifeModeManager::getAtk();
    role.defense = 1;
    role.blood = 100;
    role.attackTimeInterval = NumericalKnifeModeManager::getAttackTimeInterval();
    role.roleAi = modeSkill;
    role.hitPlayRandom = NumericalKnifeModeManager::getHitRate(role.roleAi);
    break;
  default:
    break;
  }
}

template <class Role>
void NumericalFactory::EquipZombieEliteModeNumerical(Role& role, bool bZombie, int wave,
                                                     int number) {
  if (bZombie) return;
  role.attackforce = NumericalEliteModeManager::getAtk(number, wave);
  role.defense = 1;
  role.blood = 100;
  role.attackTimeInterval = role.gtType == GType::GTAK47
                                ? NumericalEliteModeManager::getAK47AttackTimeInterval()
                                : NumericalEliteModeManager::getM4AttackTimeInterval();
  role.hitPlayRandom = NumericalEliteModeManager::getHitRateGangster();
}
