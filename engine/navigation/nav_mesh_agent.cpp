/*
 * Connects a scene component to its slot in a Detour crowd. The slot index ties the two together:
 * while it is negative there is no crowd agent, and each method must cope with that. Setters store
 * the value on the component first and then push a full parameter set, while queries read the
 * crowd's own agent. The destination and arrived flags are kept here and decide an answer before
 * the crowd's target state is looked at.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <limits>

#include "engine/core/library_timer.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_detail.h"
#include "engine/navigation/navigation_world.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
navigation_detail::Impl* impl() {
  auto* w = World::get().system<NavigationWorld>();
  return w ? &w->impl() : nullptr;
}

// An unused slot counts as no agent, so callers need just one null check before reading crowd
// data.
const dtCrowdAgent* crowdAgent(int index) {
  auto* im = impl();
  if (!im || !im->crowd || index < 0) return nullptr;
  const dtCrowdAgent* ag = im->crowd->getAgent(index);
  return ag && ag->active ? ag : nullptr;
}
} // namespace

// Only the settings and the stop flag are registered, bound to the fields themselves and not to
// the setters. The slot, destination and arrival state are left out.
void NavMeshAgent::describe(ClassBuilder<NavMeshAgent>& c) {
  c.field("speed", &NavMeshAgent::m_speed)
      .field("angularSpeed", &NavMeshAgent::m_angularSpeed)
      .field("acceleration", &NavMeshAgent::m_acceleration)
      .field("stoppingDistance", &NavMeshAgent::m_stoppingDistance)
      .field("radius", &NavMeshAgent::m_radius)
      .field("height", &NavMeshAgent::m_height)
      .field("baseOffset", &NavMeshAgent::m_baseOffset)
      .field("isStopped", &NavMeshAgent::m_stopped);
}

void NavMeshAgent::onEnable() {
  if (auto* w = World::get().system<NavigationWorld>()) w->addAgent(*this);
}

void NavMeshAgent::onDisable() {
  if (auto* w = World::get().system<NavigationWorld>()) w->removeAgent(*this);
}

void NavMeshAgent::pushParams() {
  auto* im = impl();
  if (!im || !im->crowd || m_index < 0) return;
  dtCrowdAgentParams p = im->paramsOf(*this);
  LibraryTimer timer(im->librarySeconds);
  im->crowd->updateAgentParameters(m_index, &p);
}

// The mesh is ensured before placing, and an agent without a slot gets another try at one here.
// Failing that is logged, while a target with no mesh point near just gives false and leaves the
// earlier destination as it was.
bool NavMeshAgent::setDestination(glm::vec3 target) {
  auto* w = World::get().system<NavigationWorld>();
  if (!w || !gameObject() || !isActiveAndEnabled()) return false;
  w->ensureMesh();
  auto* im = &w->impl();
  if (m_index < 0) im->place(*this);
  if (m_index < 0) {
    log::error("navigation: setDestination on agent \"" + gameObject()->path() +
               "\", which is not on a navigation mesh");
    return false;
  }
  auto snapped = im->nearest(target, navigation_detail::kSnapExtents);
  if (!snapped) return false;
  // The stored destination is the snapped mesh point, so destination() can differ from the target
  // passed in.
  m_destination = snapped->second;
  m_hasDestination = true;
  m_arrived = false;
  float p[3] = {m_destination.x, m_destination.y, m_destination.z};
  LibraryTimer timer(im->librarySeconds);
  return im->crowd->requestMoveTarget(m_index, snapped->first, p);
}

void NavMeshAgent::resetPath() {
  m_hasDestination = false;
  m_arrived = false;
  auto* im = impl();
  if (im && im->crowd && m_index >= 0) {
    LibraryTimer timer(im->librarySeconds);
    im->crowd->resetMoveTarget(m_index);
  }
}

void NavMeshAgent::setStopped(bool stopped) {
  m_stopped = stopped;
  pushParams();
  auto* im = impl();
  if (stopped && im && im->crowd && m_index >= 0) {
    dtCrowdAgent* ag = im->crowd->getEditableAgent(m_index);
    // The crowd changes velocity only as fast as the acceleration allows, so without this the
    // agent would glide on for a while. The move target is untouched, which is what lets the path
    // continue later.
    for (float* v : {ag->vel, ag->dvel, ag->nvel}) v[0] = v[1] = v[2] = 0;
  }
}

bool NavMeshAgent::pathPending() const {
  if (!m_hasDestination || m_arrived) return false;
  const dtCrowdAgent* ag = crowdAgent(m_index);
  // A destination without a live crowd agent counts as pending, so remainingDistance gives
  // infinity rather than a false arrival.
  if (!ag) return true;
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
  if (!m_hasDestination) return false;
  if (m_arrived) return true;
  const dtCrowdAgent* ag = crowdAgent(m_index);
  return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// The order of the checks matters: no destination gives 0, an arrived agent gives the length
// stored when it stopped, and a pending or failed search gives infinity. Only a valid target is
// measured, along the corridor from the agent's current mesh position.
float NavMeshAgent::remainingDistance() const {
  if (!m_hasDestination) return 0;
  if (m_arrived) return m_stopRemaining;
  if (pathPending()) return std::numeric_limits<float>::infinity();
  const dtCrowdAgent* ag = crowdAgent(m_index);
  auto* im = impl();
  if (!ag || !im || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
    return std::numeric_limits<float>::infinity();
  return im->pathLength(glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]),
                        glm::vec3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]),
                        ag->corridor.getPath(), ag->corridor.getPathCount());
}

glm::vec3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = crowdAgent(m_index);
  return ag ? glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : glm::vec3(0.0f);
}

// The velocity the path asks for, before avoidance and the acceleration limit; velocity() is what
// remains after both.
glm::vec3 NavMeshAgent::desiredVelocity() const {
  const dtCrowdAgent* ag = crowdAgent(m_index);
  return ag ? glm::vec3(ag->dvel[0], ag->dvel[1], ag->dvel[2]) : glm::vec3(0.0f);
}

// The snap comes before any change, so a failed warp leaves slot, path and position alone. The
// slot is given up before the move and taken anew after it. With a mesh point at height 2 and a
// base offset of 0.5 the object lands at 2.5. The result tells whether the agent holds a slot, so
// a disabled one may move and still give false.
bool NavMeshAgent::warp(glm::vec3 position) {
  auto* w = World::get().system<NavigationWorld>();
  if (!w || !gameObject() || !w->ensureMesh()) return false;
  auto* im = &w->impl();
  auto snapped = im->nearest(position, navigation_detail::kSnapExtents);
  if (!snapped) return false;
  im->unplace(*this);
  m_hasDestination = false;
  m_arrived = false;
  transform().setPosition(snapped->second + glm::vec3(0, m_baseOffset, 0));
  if (isActiveAndEnabled()) im->place(*this);
  return m_index >= 0;
}

void NavMeshAgent::setSpeed(float s) {
  m_speed = s < 0 ? 0 : s;
  pushParams();
}

void NavMeshAgent::setAcceleration(float a) {
  m_acceleration = a < 0 ? 0 : a;
  pushParams();
}

void NavMeshAgent::setRadius(float r) {
  m_radius = r < 0 ? 0 : r;
  pushParams();
}

void NavMeshAgent::setHeight(float h) {
  // Zero is replaced as well as negative values, unlike in the other setters, so the height stays
  // positive.
  m_height = h <= 0 ? 0.01f : h;
  pushParams();
}

} // namespace engine
