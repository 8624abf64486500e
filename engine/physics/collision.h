#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// How a force given to a rigid body changes its velocity.
enum class ForceMode {
  Force,          // Δv = F·dt/m over the next physics step.
  Acceleration,   // Δv = F·dt over the next physics step, whatever the mass.
  Impulse,        // Δv = F/m at once.
  VelocityChange, // Δv = F at once, whatever the mass.
};

// Whether a query sees trigger colliders. Queries leave them out unless asked.
enum class TriggerQuery { Ignore, Collide };

// Where a character controller's last move touched something.
enum class CollisionFlags : unsigned {
  None = 0,
  Sides = 1,
  Above = 2,
  Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool hasFlag(CollisionFlags flags, CollisionFlags f) {
  return (static_cast<unsigned>(flags) & static_cast<unsigned>(f)) != 0;
}

struct ContactPoint {
  glm::vec3 point{0.0f};
  // Points away from the other collider, toward the receiver.
  glm::vec3 normal{0.0f};
  // Negative while the two overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a collision hook hears about the other side of a contact. The pointers are valid during
// the hook; the tag and layer are copies, so they can be read even after the hook destroyed
// the other object.
struct Collision {
  Collider* collider = nullptr;     // the other collider
  GameObject* gameObject = nullptr; // its object
  Rigidbody* rigidbody = nullptr;   // its rigid body, if any
  std::string tag;                  // tag of the other collider's object
  int layer = 0;                    // layer of the other collider's object
  // Velocity of the other side relative to this one.
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;
};

// Result record of a ray, line, sphere or capsule cast.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
  Ref<Collider> collider;
  Ref<GameObject> gameObject; // the collider's object
  std::string tag;            // the collider's object's tag
  int layer = 0;              // the collider's object's layer
  Ref<Rigidbody> rigidbody;   // the collider's rigid body, if any
  Ref<GameObject> bodyObject; // the rigid body's object, else the collider's object
  std::string bodyTag;        // that object's tag
  // Triangle of a mesh collider, -1 for other shapes.
  int triangleIndex = -1;
};

} // namespace engine
