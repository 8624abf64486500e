#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

// The trigger volume of a ladder: the player climbs while inside it.
class Ladder : public engine::Component {
public:
  engine::Ref<engine::GameObject> playerObj;
  bool playClimbingAudio = true;

  void start() override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void describe(engine::ClassBuilder<Ladder>& c);
};
