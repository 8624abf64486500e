#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Rigidbody;
}
class ExplosiveObject;

// The rocket of the rocket launcher (gun 0), on the template "Props/Shell". It flies
// straight at its aim point at a steady speed and detonates its own ExplosiveObject where it
// first touches something; past the aim point it vanishes without a blast. Main thread only.
class Shell : public engine::Component {
public:
  engine::Ref<ExplosiveObject> m_ExplosiveObject;
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  // Carried by the template; the blast's own values decide the damage.
  int m_Damage = 0;
  int m_LayerMask = 0;
  float m_Speed = 20;
  // The aim point.
  glm::vec3 m_EndPos{0.0f};

  // The rocket's template.
  static constexpr const char* kTemplate = "Props/Shell";

  // Launches a rocket from `start` toward `end` (the weapon passes the muzzle and the muzzle
  // plus 100 m along the shot). Returns the rocket, or null when the template is missing.
  static Shell* CreateShell(glm::vec3 start, glm::vec3 end);

  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;
  static void describe(engine::ClassBuilder<Shell>& c);

private:
  void strike();
  bool m_struck = false;
  // Where the rocket was when the last physics step began.
  glm::vec3 m_stepStart{0.0f};
};
