/*
 * Counts down hit points and, once they run out, runs a single delayed blast. ApplyDamage starts
 * the Detonate routine, which waits, calls blast and later destroys the object. blast plays the
 * effects, hides the body, and then handles every collider in range that inTheOpen finds exposed,
 * with damageAt giving the falloff.
 */
#include "game/player/explosive_object.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

constexpr float kUpwardsModifier = 3;
// Real seconds the wreck stays after the blast, so the sound and particles can finish.
constexpr double kRemovalDelay = 3;

// Whether nothing solid lies between the target and the explosive: the first collider on the
// line that is solid (or the explosive's own, even a trigger one, as a rocket's is) must be the
// explosive's. The target's own colliders never hide it from itself.
bool inTheOpen(glm::vec3 from, glm::vec3 to, const engine::Collider* own,
               const engine::GameObject* target) {
  glm::vec3 d = to - from;
  float length = glm::length(d);
  // Also avoids dividing by a zero length below.
  if (length <= 0) return true;
  auto hits = engine::Physics::raycastAll(from, d / length, length, engine::LayerMask::all(),
                                          engine::TriggerQuery::Collide);
  // The answer depends on the hits coming in order from the target towards the explosive, since
  // the first deciding collider ends the search.
  for (auto& h : hits) {
    engine::Collider* c = h.collider.get();
    if (!c) continue;
    if (c == own) return true;
    if (c->gameObject() == target) continue;
    if (!c->isTrigger()) return false;
  }
  // The explosive's own collider was never met, which counts as hidden.
  return false;
}

} // namespace

void ExplosiveObject::awake() {
  myTransform = &transform();
}

float ExplosiveObject::damageAt(float distance) const {
  // A radius of zero would otherwise be a divisor.
  if (radius <= 0) return 0;
  // Linear falloff: damage 100 and radius 10 give 60 at distance 4. The clamp matters for large
  // targets whose collider reaches into the sphere while their position lies outside it; they get
  // 0.
  return explosionDamage * std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
}

void ExplosiveObject::ApplyDamage(int amount) {
  hitPoints -= static_cast<float>(amount);
  if (hitPoints <= 0 && !detonated) {
    // Set before the routine starts, so more damage during the delay can't cause a second blast.
    detonated = true;
    engine::start(*this, "Detonate", Detonate());
  }
}

engine::Routine ExplosiveObject::Detonate() {
  co_await engine::wait::seconds(damageDelay);
  blast();
  co_await engine::wait::realSeconds(kRemovalDelay);
  engine::World::get().destroy(gameObject());
}

void ExplosiveObject::blast() {
  glm::vec3 centre = transform().position();
  if (engine::GameObject* fx = explosionEffect.get()) {
    // The effect's children are moved here and replayed, not copied, and are set upright whatever
    // way the explosive was lying.
    for (engine::GameObject* child : fx->children()) {
      float height = child->name() == "Shockwave" ? shockwaveHeight : explosionHeight;
      child->transform().setPosition(centre + glm::vec3(0, height, 0));
      child->transform().setRotation(glm::quat(1, 0, 0, 0));
      if (auto* particles = child->get<engine::ParticleSystem>()) particles->play();
    }
  }

  // Only hidden, because the object must live on for its sound and its routine. Without a renderer
  // of its own, the first child is taken as the visible body.
  if (auto* body = gameObject()->get<engine::Renderer>())
    body->setEnabled(false);
  else if (gameObject()->childCount() > 0)
    gameObject()->child(0)->setActive(false);

  if (auto* audio = gameObject()->get<engine::AudioSource>()) {
    float scale = engine::Time::timeScale();
    // Pitch follows the time scale: at 0.5 it lies between 0.375 and 0.5. The draw advances the
    // shared random sequence, so adding or removing one changes later results.
    audio->setPitch(engine::sharedRandom().range(0.75f * scale, scale));
    audio->play();
    audioPlayed = true;
  }

  engine::Collider* own = gameObject()->get<engine::Collider>();
  // Moved transforms (a rocket in flight) must be where the queries look.
  if (auto* physics = engine::World::get().system<engine::PhysicsWorld>())
    physics->syncTransforms();
  // References rather than raw pointers, since handling one target may destroy another.
  std::vector<engine::Ref<engine::Collider>> found;
  for (engine::Collider* c : engine::Physics::overlapSphere(centre, radius, blastMask))
    if (c != own) found.emplace_back(c);

  for (auto& ref : found) {
    // An earlier receiver may have removed this one.
    engine::Collider* c = ref.get();
    if (!c) continue;
    engine::GameObject* target = c->gameObject();
    glm::vec3 at = target->transform().position();
    if (!inTheOpen(at, centre, own, target)) continue;
    explosionDamageAmt = damageAt(glm::distance(at, centre));
    engine::Ref<engine::GameObject> keep(target);
    if (explosionDamageAmt >= 1) engine::World::get().sendUpwards(*target, "ApplyDamage", false);
    // The target itself may have been removed by its own reaction to the message.
    if (!keep) continue;
    // Multiplying by mass cancels the division by mass in an impulse, so light and heavy bodies
    // gain the same speed.
    if (auto* body = target->get<engine::Rigidbody>())
      body->addExplosionForce(blastForce * body->mass(), centre, radius, kUpwardsModifier,
                              engine::ForceMode::Impulse);
  }
  // Left on until now because inTheOpen has to hit it; switched off so the hidden wreck blocks
  // nothing while it waits for removal.
  if (own) own->setEnabled(false);
}

void ExplosiveObject::describe(engine::ClassBuilder<ExplosiveObject>& c) {
  c.method("ApplyDamage", &ExplosiveObject::ApplyDamage);
  c.field("hitPoints", &ExplosiveObject::hitPoints);
  c.field("explosionDamage", &ExplosiveObject::explosionDamage);
  c.field("damageDelay", &ExplosiveObject::damageDelay);
  c.field("blastForce", &ExplosiveObject::blastForce);
  c.field("explosionEffect", &ExplosiveObject::explosionEffect);
  c.field("explosionHeight", &ExplosiveObject::explosionHeight);
  c.field("shockwaveHeight", &ExplosiveObject::shockwaveHeight);
  c.field("radius", &ExplosiveObject::radius);
  c.field("blastMask", &ExplosiveObject::blastMask);
}
