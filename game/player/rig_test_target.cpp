/*
 * Tallies the hits reported to the target; a head shot raises both counters, and each hit is
 * logged.
 */
#include "game/player/rig_test_target.h"

#include <string>

#include "engine/core/log.h"

void RigTestTarget::describe(engine::ClassBuilder<RigTestTarget>& c) {
  c.method("ApplyDamage", &RigTestTarget::ApplyDamage);
}

void RigTestTarget::ApplyDamage(bool headShot) {
  ++hits;
  if (headShot) ++headShots;
  engine::log::info("RigTestTarget: hit " + std::to_string(hits) + (headShot ? " (head)" : ""));
}
