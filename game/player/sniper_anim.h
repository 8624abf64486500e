#pragma once

#include "game/player/weapon_anim_r.h"

// The arms animation whose firing interval depends on the model: the belt-fed guns fire at a
// fixed rate, the shotguns slower than the clip.
class SniperAnim : public WeaponAnimR {
public:
  using Base = WeaponAnimR;

protected:
  float shootingIntervalFor(float clipLength) const override;
};
