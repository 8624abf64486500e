#pragma once

// Private to engine/physics: the Bullet side of the physics world. Nothing outside this folder
// includes it.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
} // namespace engine

namespace engine::physics_detail {

enum class RecordKind {
  Static,     // one collider that follows its own transform and is never simulated
  Baked,      // every static box and mesh collider of one layer, as one triangle mesh
  Dynamic,    // a rigid body with the colliders it carries
  Controller, // a character controller's capsule, moved by its own sweeps
  Trigger,    // one trigger collider, riding its rigid body when it has one
};

struct Placement {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  bool operator==(const Placement&) const = default;
};

// One Bullet collision object and the colliders it stands for.
struct BodyRecord {
  RecordKind kind = RecordKind::Static;
  int layer = 0;
  // Anything but fixed geometry: pairs of two fixed records are never tested.
  bool moving = false;
  // Moved by the simulation (a body that is not kinematic, or a character controller): a pair
  // of records neither of which is, and neither a trigger, has no response to compute.
  bool simulated = false;
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* rigid = nullptr; // `object` as a rigid body, for Dynamic
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> ownedShapes;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;

  // Compound child index, or triangle index through triangleToPart, to the collider.
  std::vector<Collider*> parts;
  std::vector<uint64_t> partVersions;
  std::vector<int> triangleToPart;
  std::vector<Placement> partPlacements; // Baked: where each part was when merged
  std::vector<uint64_t> partChanges;     // Baked: transform change stamps of the parts
  // Baked: the world's watched-move count and structure version when the parts were last
  // checked; while neither moves, no part can have moved and the check is skipped.
  uint64_t checkedMoves = ~uint64_t{0};
  uint64_t checkedStructure = ~uint64_t{0};
  uint64_t bodyVersion = 0;
  bool stale = false;

  Rigidbody* body = nullptr;    // the body these colliders move with
  GameObject* driver = nullptr; // whose transform places the Bullet object
  btTransform offset = btTransform::getIdentity();
  Placement placed;             // the driver's placement Bullet last took
  uint64_t placedChanges = 0;   // the driver's change stamp then
  glm::vec3 stepVelocity{0.0f}; // linear velocity before the last step

  Collider* partFor(int index) const {
    if (parts.empty()) return nullptr;
    if (!triangleToPart.empty()) {
      if (index < 0 || index >= static_cast<int>(triangleToPart.size())) return nullptr;
      return parts[static_cast<size_t>(triangleToPart[static_cast<size_t>(index)])];
    }
    if (parts.size() == 1 || index < 0 || index >= static_cast<int>(parts.size()))
      return parts.front();
    return parts[static_cast<size_t>(index)];
  }
};

inline btVector3 toBt(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 toGlm(const btVector3& v) {
  return glm::vec3(float(v.x()), float(v.y()), float(v.z()));
}
inline btQuaternion toBt(glm::quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat toGlm(const btQuaternion& q) {
  return glm::quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

} // namespace engine::physics_detail
