#pragma once

#include "engine/physics/box_collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

// Switches a climbing trigger on when anything enters its own trigger.
class EdgeClimbTriggerActivate : public engine::Component {
public:
  engine::Ref<engine::BoxCollider> triggerToActivate;

  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::ClassBuilder<EdgeClimbTriggerActivate>& c);
};
