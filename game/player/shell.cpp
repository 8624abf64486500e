#include "game/player/shell.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/explosive_object.h"
#include "game/player/own_rig.h"

namespace {

// A rocket that struck something explodes with far more than its hit points.
constexpr int kStrikeDamage = 1000;
// How far before the struck surface a rocket that sank into it is put back.
constexpr float kStandOff = 0.25f;

} // namespace

Shell* Shell::CreateShell(glm::vec3 start, glm::vec3 end) {
  auto& world = engine::World::get();
  engine::TemplateRef tpl =
      world.content() ? world.content()->loadTemplate(kTemplate) : engine::TemplateRef();
  if (!tpl) {
    engine::log::error(std::string("Shell: no rocket template \"") + kTemplate + "\"");
    return nullptr;
  }
  engine::GameObject* rocket = world.instantiate(tpl, start, glm::quat(1, 0, 0, 0));
  Shell* shell = rocket ? rocket->get<Shell>() : nullptr;
  if (!shell) {
    engine::log::error(std::string("Shell: template \"") + kTemplate + "\" carries no Shell");
    if (rocket) world.destroy(rocket);
    return nullptr;
  }
  if (end != start) rocket->transform().lookAt(end);
  shell->m_EndPos = end;
  shell->m_Rigidbody = rocket->get<engine::Rigidbody>();
  shell->m_ExplosiveObject = rocket->get<ExplosiveObject>();
  return shell;
}

void Shell::awake() {
  m_Rigidbody = gameObject()->get<engine::Rigidbody>();
  m_ExplosiveObject = gameObject()->get<ExplosiveObject>();
}

void Shell::fixedUpdate() {
  glm::vec3 forward = transform().forward();
  m_stepStart = transform().position();
  if (engine::Rigidbody* body = m_Rigidbody.get()) body->setVelocity(forward * m_Speed);
  if (m_struck) return;
  if (glm::dot(m_EndPos - transform().position(), forward) <= 0)
    engine::World::get().destroy(gameObject());
}

void Shell::onTriggerEnter(engine::Collider& other) {
  if (!ownRig::contains(other.gameObject())) strike();
}

void Shell::onCollisionEnter(const engine::Collision& collision) {
  if (!ownRig::contains(collision.gameObject)) strike();
}

void Shell::strike() {
  if (m_struck) return;
  m_struck = true;
  // Contacts are found after the step that made them, so a fast rocket has already sunk into
  // what it struck; the blast goes off in front of the surface, where its line-of-sight tests
  // can see the room.
  glm::vec3 now = transform().position();
  glm::vec3 path = now - m_stepStart;
  float length = glm::length(path);
  if (length > 1e-4f)
    if (auto hit = engine::Physics::raycast(m_stepStart, path / length, length))
      transform().setPosition(hit->point - (path / length) * kStandOff);
  if (ExplosiveObject* blast = m_ExplosiveObject.get()) blast->ApplyDamage(kStrikeDamage);
  m_Speed = 0;
}

void Shell::describe(engine::ClassBuilder<Shell>& c) {
  c.field("m_Damage", &Shell::m_Damage);
  c.field("m_LayerMask", &Shell::m_LayerMask);
  c.field("m_Speed", &Shell::m_Speed);
}
