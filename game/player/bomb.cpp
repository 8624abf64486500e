/*
 * Throws a grenade and blows it up on contact. Throw creates the copy and pushes it; the collision
 * and trigger callbacks all go through contact, which ignores the player's own rig and otherwise
 * calls Explode. bDestroyed keeps that to a single blast.
 */
#include "game/player/bomb.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/own_rig.h"
#include "game/state/game_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"

Bomb* Bomb::Throw(const engine::TemplateRef& grenade, glm::vec3 position, glm::vec3 force) {
  if (!grenade) {
    engine::log::error("Bomb: no grenade template");
    return nullptr;
  }
  auto& world = engine::World::get();
  engine::GameObject* thrown = world.instantiate(grenade, position, glm::quat(1, 0, 0, 0));
  Bomb* bomb = thrown ? thrown->get<Bomb>() : nullptr;
  if (!bomb) {
    engine::log::error("Bomb: template \"" + grenade.path() + "\" carries no Bomb");
    // A copy without a Bomb would have nothing here to explode or remove it, so it is taken out at
    // once.
    if (thrown) world.destroy(thrown);
    return nullptr;
  }
  if (auto* body = thrown->get<engine::Rigidbody>()) body->addForce(force);
  return bomb;
}

// Explode asks for this at the moment of the blast, so changing the selected grenade during the
// flight changes the reach.
float Bomb::blastRadius() {
  PropR* grenade = GameR::propManager ? GameR::propManager->getCurSelectedGrenades() : nullptr;
  return grenade ? static_cast<float>(grenade->power) : 0.0f;
}

void Bomb::contact(const engine::GameObject* other) {
  engine::log::info("Bomb contact " + (other ? other->name() : std::string("?")));
  if (bDestroyed || ownRig::contains(other)) return;
  Explode();
}

void Bomb::Explode() {
  if (bDestroyed) return;
  auto& world = engine::World::get();
  glm::vec3 at = transform().position();
  if (bombBz) world.instantiate(bombBz, at, glm::quat(1, 0, 0, 0));
  // Set before any damage is sent, so a contact raised while the handlers run cannot start a
  // second blast.
  bDestroyed = true;
  float reach = blastRadius();
  for (engine::GameObject* gangster : world.findAllWithTag("Gangsters")) {
    engine::Ref<engine::GameObject> keep(gangster);
    // The distance runs between the two transform positions and the edge is included: with power
    // 8, an object exactly 8 away is still hit.
    if (!keep || glm::distance(gangster->transform().position(), at) > reach) continue;
    world.send(*gangster, "ApplyDamage", false, true);
  }
  world.destroy(gameObject());
}

void Bomb::onCollisionEnter(const engine::Collision& collision) {
  contact(collision.gameObject);
}

void Bomb::onCollisionStay(const engine::Collision& collision) {
  contact(collision.gameObject);
}

void Bomb::onTriggerEnter(engine::Collider& other) {
  contact(other.gameObject());
}

void Bomb::describe(engine::ClassBuilder<Bomb>& c) {
  c.field("bombBz", &Bomb::bombBz);
}
