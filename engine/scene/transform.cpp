/*
 * Stores a local position, rotation and scale and derives world values from them on demand. The
 * local setters end in changed, which marks the kept world values of the subtree stale; the world
 * setters convert into the parent's space and go through the local ones. Reads climb the parent
 * chain and refill kept values on the way.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

void Transform::changed() {
  ++m_changes;
  if (m_watched) World::get().noteWatchedMove();
  invalidateWorld();
}

void Transform::invalidateWorld() {
  // Stopping here is right only because a child's kept value is filled after its parent's, so
  // nothing below can be valid when all three are stale. Code that filled a kept value without
  // reading the parent's would break this.
  if (!m_worldValid && !m_worldRotationValid && !m_worldInverseValid) return;
  m_worldValid = m_worldRotationValid = m_worldInverseValid = false;
  for (GameObject* child : m_owner.children()) child->transform().invalidateWorld();
}

Transform* Transform::parent() const {
  auto p = m_owner.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(glm::vec3 p) {
  m_position = p;
  changed();
}
void Transform::setLocalRotation(glm::quat q) {
  // Normalized on every set, so rounding from many small rotate calls does not build up.
  m_rotation = glm::normalize(q);
  changed();
}
void Transform::setLocalScale(glm::vec3 s) {
  m_scale = s;
  changed();
}
glm::vec3 Transform::localEulerAngles() const {
  return mathf::eulerAngles(m_rotation);
}
void Transform::setLocalEulerAngles(glm::vec3 d) {
  setLocalRotation(mathf::euler(d));
}

glm::vec3 Transform::position() const {
  auto p = parent();
  return p ? p->transformPoint(m_position) : m_position;
}

void Transform::setPosition(glm::vec3 p) {
  auto par = parent();
  setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
  if (m_worldRotationValid) return m_worldRotation;
  auto p = parent();
  m_worldRotation = p ? p->rotation() * m_rotation : m_rotation;
  m_worldRotationValid = true;
  return m_worldRotation;
}

void Transform::setRotation(glm::quat q) {
  auto p = parent();
  // World rotation is parent * local, so local is inverse(parent) * world: under a parent with yaw
  // 30, a wanted yaw of 90 gives a local yaw of 60.
  setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
  return mathf::eulerAngles(rotation());
}
void Transform::setEulerAngles(glm::vec3 d) {
  setRotation(mathf::euler(d));
}

glm::vec3 Transform::lossyScale() const {
  // Climbs the whole chain on each call; this value is not kept.
  auto p = parent();
  return p ? p->lossyScale() * m_scale : m_scale;
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}
void Transform::setForward(glm::vec3 d) {
  setRotation(mathf::lookRotation(d, {0, 1, 0}));
}

void Transform::translate(glm::vec3 delta, Space space) {
  // Only the rotation is applied, so delta stays in world units whatever the scale.
  if (space == Space::Self) delta = transformDirection(delta);
  setPosition(position() + delta);
}

void Transform::rotate(glm::vec3 axis, float degrees, Space space) {
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Multiplying q on the right turns about the transform's own axes, on the left about the
  // world's.
  if (space == Space::Self)
    setLocalRotation(m_rotation * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(glm::vec3 eulerDegrees, Space space) {
  glm::quat q = mathf::euler(eulerDegrees);
  if (space == Space::Self)
    setLocalRotation(m_rotation * q);
  else
    setRotation(q * rotation());
}

void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // For point (0,0,0), axis +Y and 90 degrees, a position of (0,0,1) moves to (1,0,0); the
  // rotation then turns by the same q.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 d = target - position();
  // A target at the transform's own position gives no direction, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  setRotation(mathf::lookRotation(d, worldUp));
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::transformDirection(glm::vec3 local) const {
  return rotation() * local;
}
glm::vec3 Transform::inverseTransformDirection(glm::vec3 world) const {
  return glm::inverse(rotation()) * world;
}
glm::vec3 Transform::transformVector(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

glm::mat4 Transform::localToWorldMatrix() const {
  if (m_worldValid) return m_world;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), m_position) * glm::mat4_cast(m_rotation) *
                    glm::scale(glm::mat4(1.0f), m_scale);
  auto p = parent();
  m_world = p ? p->localToWorldMatrix() * local : local;
  m_worldValid = true;
  return m_world;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  if (m_worldInverseValid) return m_worldInverse;
  // A scale of 0 on an axis leaves the matrix without an inverse.
  m_worldInverse = glm::inverse(localToWorldMatrix());
  m_worldInverseValid = true;
  return m_worldInverse;
}

} // namespace engine
