/*
 * Enabling is one-way here: further entries leave the collider on, and an empty reference is
 * skipped.
 */
#include "game/player/edge_climb_trigger_activate.h"

#include "engine/physics/box_collider.h"

void EdgeClimbTriggerActivate::describe(engine::ClassBuilder<EdgeClimbTriggerActivate>& c) {
  c.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider&) {
  if (engine::BoxCollider* box = triggerToActivate.get()) box->setEnabled(true);
}
