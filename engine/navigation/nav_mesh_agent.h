#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

namespace navigation_detail {
struct Impl;
}

// Walks its object over the navigation mesh toward a destination. The agent owns its place in
// the scene's crowd while enabled; disabling or destroying it leaves the object where it
// stands. Each frame (step 8) the crowd moves the agent and the agent writes its object's
// position (the mesh point raised by `baseOffset`) and, when `angularSpeed` is above 0, turns
// it toward its travel. Moving the object's transform from elsewhere carries the agent along.
// Main thread only.
class NavMeshAgent : public Component {
public:
  // Snapped to the mesh; false when no mesh point is near.
  bool setDestination(glm::vec3 target);
  glm::vec3 destination() const { return m_destination; }
  // Forgets the destination and stands.
  void resetPath();
  // Stop keeps the path; resume continues it.
  bool isStopped() const { return m_stopped; }
  void setStopped(bool stopped);
  // A path was asked for and is still being searched.
  bool pathPending() const;
  bool hasPath() const;
  // Path length left to the destination; 0 on arrival or without a path, infinite while pending.
  float remainingDistance() const;
  glm::vec3 velocity() const;
  glm::vec3 desiredVelocity() const;
  // Puts the agent at the mesh point nearest `position`, forgetting its path.
  bool warp(glm::vec3 position);
  bool isOnNavMesh() const { return m_index >= 0; }

  float speed() const { return m_speed; }
  void setSpeed(float s);
  // Degrees per second; 0 never turns the object.
  float angularSpeed() const { return m_angularSpeed; }
  void setAngularSpeed(float s) { m_angularSpeed = s < 0 ? 0 : s; }
  float acceleration() const { return m_acceleration; }
  void setAcceleration(float a);
  float stoppingDistance() const { return m_stoppingDistance; }
  void setStoppingDistance(float d) { m_stoppingDistance = d < 0 ? 0 : d; }
  float radius() const { return m_radius; }
  void setRadius(float r);
  float height() const { return m_height; }
  void setHeight(float h);
  float baseOffset() const { return m_baseOffset; }
  void setBaseOffset(float o) { m_baseOffset = o; }

  void onEnable() override;
  void onDisable() override;

  static void describe(ClassBuilder<NavMeshAgent>& c);

private:
  friend class NavigationWorld;
  friend struct navigation_detail::Impl;
  void pushParams();

  float m_speed = 3.5f;
  float m_angularSpeed = 120.0f;
  float m_acceleration = 8.0f;
  float m_stoppingDistance = 0.0f;
  float m_radius = 0.5f;
  float m_height = 2.0f;
  float m_baseOffset = 0.0f;

  int m_index = -1; // place in the crowd
  bool m_stopped = false;
  bool m_hasDestination = false;
  bool m_arrived = false;
  bool m_offMeshLogged = false; // the off-mesh warning is written once, not every frame
  float m_stopRemaining = 0;    // path left when it stopped at its stopping distance
  glm::vec3 m_destination{0.0f};
  glm::vec3 m_written{0.0f}; // the position the agent last gave its transform
};

} // namespace engine
