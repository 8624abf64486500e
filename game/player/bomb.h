#pragma once

#include <glm/glm.hpp>

#include "engine/content/template_ref.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

// The thrown hand grenade, on the template GameResR::bombalone. At its first contact it shows
// its explosion and sends "ApplyDamage" (body hit) to every object tagged "Gangsters" within
// the selected grenade's power in metres, with no line of sight, fall-off or push, then
// removes itself. Main thread only.
class Bomb : public engine::Component {
public:
  // The explosion template.
  engine::TemplateRef bombBz;
  bool bDestroyed = false;

  // Throws a copy of `grenade` (normally GameResR::bombalone) from `position`, unturned, with
  // `force` added to its rigid body in the default force mode (the weapon passes the camera's
  // forward x 2000). Returns the thrown grenade, or null when the template is missing or
  // carries no Bomb.
  static Bomb* Throw(const engine::TemplateRef& grenade, glm::vec3 position, glm::vec3 force);

  // Metres the blast reaches: the selected grenade's power, 0 without one.
  static float blastRadius();

  // The blast; runs once, on the first contact.
  void Explode();

  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionStay(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  static void describe(engine::ClassBuilder<Bomb>& c);

private:
  void contact(const engine::GameObject* other);
};
