#pragma once

#include <vector>

#include "game/missions/terrorist.h"

// The hostage-rescue mode's terrorist: it goes to a hostage and guards it, follows one that is
// led away, and reports its death to HostageRescueModeManager.
class TerroristForResuedHostage : public Terrorist {
public:
  using Base = Terrorist;

  // Every object tagged "Hostage", looked up on first need; cleared at the mission start.
  static std::vector<engine::Ref<engine::GameObject>> hostageObjs;
  static bool hostageObjsFound;
  static void resetStatics();

  engine::Ref<engine::GameObject> hostageTran;
  bool bNursedHostage = false;

  void SeekHostageAi() override;
  void NurseHostage() override;

protected:
  RoleState stateOnLostSight() const override {
    return bNursedHostage ? RoleState::SeekHostage : RoleState::FindingPlayer;
  }
  void countDeath(bool headShot) override;
};
