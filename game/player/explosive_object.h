#pragma once

#include "engine/physics/layer_mask.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace engine {
class Transform;
}

// An object with hit points that blows up a moment after its fatal hit: it plays its blast
// particles and sound, hides its body, sends "ApplyDamage" (body hit) up from every collider
// in the open within its radius on the blast layers, pushes their rigid bodies, and removes
// itself 3 s of real time later. Only numeric damage (the rocket's) hurts it; the flagged
// messages of weapons carry no amount. Main thread only.
class ExplosiveObject : public engine::Component {
public:
  float hitPoints = 100;
  // Damage at the centre, before the fall-off.
  float explosionDamage = 200;
  // Seconds from the fatal hit to the blast.
  float damageDelay = 0.2f;
  // Fall-off damage of the last collider handled.
  float explosionDamageAmt = 0;
  // Push, times each body's mass.
  float blastForce = 15;
  // Parent of the blast's particle systems (each child carries one).
  engine::Ref<engine::GameObject> explosionEffect;
  float explosionHeight = 0.4f;
  float shockwaveHeight = 0.45f;
  float radius = 7;
  engine::LayerMask blastMask;
  engine::Transform* myTransform = nullptr;
  bool detonated = false;
  bool audioPlayed = false;

  // Lowers the hit points; the first call that leaves none starts "Detonate".
  void ApplyDamage(int amount);

  // Fall-off damage at `distance` metres from the centre.
  float damageAt(float distance) const;

  void awake() override;
  static void describe(engine::ClassBuilder<ExplosiveObject>& c);

private:
  engine::Routine Detonate();
  void blast();
};
