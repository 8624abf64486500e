/*
 * Resets only the local position; rotation and scale stay as they are.
 */
#include "game/player/decoration/keep_pos.h"

#include "engine/scene/transform.h"

void KeepPos::update() {
  transform().setLocalPosition({0, 0, 0});
}
