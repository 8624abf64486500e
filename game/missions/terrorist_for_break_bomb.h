#pragma once

#include "game/missions/terrorist.h"

// The bomb-defusal mode's terrorist: its death reports to BreakBombModeManager.
class TerroristForBreakBomb : public Terrorist {
public:
  using Base = Terrorist;

protected:
  void countDeath(bool headShot) override;
};
