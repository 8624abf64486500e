/*
 * Chooses the firing interval by model name; a 1 s clip gives 0.22 s for a name not listed.
 */
#include "game/player/sniper_anim.h"

#include <string_view>

#include "engine/scene/game_object.h"

float SniperAnim::shootingIntervalFor(float clipLength) const {
  std::string_view model = gameObject()->name();
  if (model.starts_with("v_m249")) return 0.067f;
  if (model == "v_sfgun") return clipLength * 0.11f;
  if (model == "v_spas12ex2_2") return clipLength * 0.66f;
  return clipLength * 0.22f;
}
