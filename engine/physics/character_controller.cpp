/*
 * Moves an upright capsule by sweeping it through the physics world. sweep() finds the first hit
 * along a path, slide() repeats it to follow surfaces, and move() joins an upward sweep, a slide
 * and a downward sweep before it writes the transform, velocity and flags. simpleMove() turns a
 * speed into a move and adds the fall. Positions in between are those of the capsule's centre, so
 * the scaled centre offset is added at the start and taken off at the end.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
constexpr int kSlideIterations = 4;
} // namespace

struct CharacterController::Sweep {
  bool hit = false;
  float distance = 0;
  glm::vec3 normal{0.0f};
  glm::vec3 point{0.0f};
};

CharacterController::CharacterController() {
  m_radius = 0.5f;
  m_height = 2.0f;
  m_direction = 1;
}

void CharacterController::describe(ClassBuilder<CharacterController>& c) {
  c.field("slopeLimit", &CharacterController::m_slopeLimit)
      .field("stepOffset", &CharacterController::m_stepOffset)
      .field("skinWidth", &CharacterController::m_skinWidth)
      .field("minMoveDistance", &CharacterController::m_minMoveDistance);
}

CharacterController::Sweep CharacterController::sweep(glm::vec3 from, glm::vec3 delta) const {
  Sweep out;
  float len = glm::length(delta);
  auto* world = World::get().system<PhysicsWorld>();
  // A path this short has no usable direction and counts as free.
  if (!world || len < 1e-7f) return out;
  glm::vec3 s = glm::abs(transform().lossyScale());
  float r = m_radius * std::max(s.x, s.z);
  float half = std::max(0.0f, m_height * s.y * 0.5f - r);
  QueryFilter f;
  // Without this the sweep could hit the controller's own capsule.
  f.ignore = this;
  auto hit = world->sweepCapsule(from - glm::vec3(0, half, 0), from + glm::vec3(0, half, 0), r,
                                 delta, len, f, true);
  if (!hit) return out;
  out.hit = true;
  out.distance = hit->distance;
  out.normal = hit->normal;
  out.point = hit->point;
  return out;
}

glm::vec3 CharacterController::slide(glm::vec3 from, glm::vec3 delta, CollisionFlags& flags,
                                     float feet) const {
  float cosLimit = std::cos(glm::radians(m_slopeLimit));
  glm::vec3 pos = from;
  glm::vec3 remaining = delta;
  for (int i = 0; i < kSlideIterations && glm::length(remaining) > 1e-5f; ++i) {
    Sweep s = sweep(pos, remaining);
    float len = glm::length(remaining);
    if (!s.hit) {
      pos += remaining;
      break;
    }
    // Stops the skin width short of the surface; a hit closer than that gives 0, not a step back.
    float travel = std::clamp(s.distance - m_skinWidth, 0.0f, len);
    pos += remaining / len * travel;
    glm::vec3 left = remaining * (1.0f - travel / len);
    glm::vec3 n = s.normal;
    // A slope is walkable where it is gentle enough and touched no higher than a step: the
    // rounded bottom would otherwise ride up any edge as if it were a ramp.
    if (n.y >= cosLimit && s.point.y - feet <= m_stepOffset + 0.01f) {
      // Drops the part that runs into the slope. With left (1, 0, 0) and normal (-0.6, 0.8, 0),
      // (0.64, 0.48, 0) remains, which climbs along it.
      left -= glm::dot(left, n) * n;
    } else {
      flags = flags | CollisionFlags::Sides;
      glm::vec3 across(n.x, 0.0f, n.z);
      float l = glm::length(across);
      // The surface is treated as an upright wall by flattening its normal; one that points almost
      // straight up or down has no flat part and is used as it is.
      across = l > 1e-5f ? across / l : n;
      left -= glm::dot(left, across) * across;
      left.y = std::min(left.y, 0.0f);
    }
    remaining = left;
  }
  return pos;
}

CollisionFlags CharacterController::move(glm::vec3 delta) {
  if (!gameObject()) return CollisionFlags::None;
  if (glm::length(delta) < m_minMoveDistance) {
    m_velocity = glm::vec3(0.0f);
    // The flags of the last full move stand, so a tiny move does not lose the ground contact.
    return m_flags;
  }
  Transform& t = transform();
  glm::vec3 scale = t.lossyScale();
  glm::vec3 start = t.position() + m_center * scale;
  glm::vec3 pos = start;
  CollisionFlags flags = CollisionFlags::None;
  float cosLimit = std::cos(glm::radians(m_slopeLimit));

  glm::vec3 horizontal(delta.x, 0.0f, delta.z);
  bool walking = glm::length(horizontal) > 1e-6f;
  // The bottom before the move; step heights are measured from here even after the capsule has
  // been lifted.
  float feet = start.y - m_height * scale.y * 0.5f;

  // Up (the step and any upward part), across, then down again. A step that lands on ground
  // too steep to stand on, or on something higher than a step, is taken back and the move is
  // made flat: the rounded bottom would otherwise ratchet up edges taller than a step.
  auto attempt = [&](float stepUp, bool& steepLanding) {
    // Restarting from `start` lets a second attempt replace the first entirely.
    glm::vec3 p = start;
    CollisionFlags fl = CollisionFlags::None;
    steepLanding = false;
    float up = stepUp + std::max(0.0f, delta.y);
    float climbed = 0;
    if (up > 0) {
      Sweep s = sweep(p, glm::vec3(0, up, 0));
      climbed = s.hit ? std::clamp(s.distance - m_skinWidth, 0.0f, up) : up;
      if (s.hit && delta.y > 0) fl = fl | CollisionFlags::Above;
      p.y += climbed;
    }
    // The part of the climb owed to the step, to be undone on the way down. With a step of 0.3, an
    // upward move of 0.1 and a ceiling after 0.25, it is 0.15.
    float stepped = std::min(std::max(0.0f, climbed - std::max(0.0f, delta.y)), stepUp);
    if (walking) p = slide(p, horizontal, fl, feet);
    float down = stepped + std::max(0.0f, -delta.y);
    if (down > 0) {
      Sweep s = sweep(p, glm::vec3(0, -down, 0));
      if (s.hit) {
        p.y -= std::clamp(s.distance - m_skinWidth, 0.0f, down);
        bool tooHigh = stepped > 0 && s.point.y > feet + m_stepOffset + 0.01f;
        if (s.normal.y >= cosLimit - 1e-4f && !tooHigh) {
          fl = fl | CollisionFlags::Below;
        } else {
          fl = fl | CollisionFlags::Sides;
          steepLanding = true;
        }
      } else {
        p.y -= down;
      }
    }
    pos = p;
    flags = fl;
  };
  bool steep = false;
  attempt(walking ? m_stepOffset : 0.0f, steep);
  if (walking && m_stepOffset > 0 && steep) {
    CollisionFlags stepFlags = flags;
    attempt(0.0f, steep);
    // The flat attempt may end short of the obstacle, so the side contact met while stepping is
    // kept.
    flags = flags | (stepFlags & CollisionFlags::Sides);
  }

  t.setPosition(pos - m_center * scale);
  double dt = World::get().clock().deltaTime();
  // Taken from the distance really covered, so a blocked move reports less than was asked.
  m_velocity = dt > 0 ? (pos - start) / float(dt) : glm::vec3(0.0f);
  m_flags = flags;
  if (auto* w = World::get().system<PhysicsWorld>()) w->placeCollider(*this);
  return flags;
}

bool CharacterController::simpleMove(glm::vec3 speed) {
  float dt = float(World::get().clock().deltaTime());
  glm::vec3 g = World::get().system<PhysicsWorld>() ? World::get().system<PhysicsWorld>()->gravity()
                                                    : glm::vec3(0, -9.81f, 0);
  // On the ground the fall restarts at one frame's gravity, which still presses down to find the
  // floor; in the air it adds up. With -9.81 and 0.02 s that is -0.1962, then -0.3924.
  m_simpleMoveFall = isGrounded() ? g.y * dt : m_simpleMoveFall + g.y * dt;
  move(glm::vec3(speed.x * dt, m_simpleMoveFall * dt, speed.z * dt));
  return isGrounded();
}

} // namespace engine
