/*
 * Carries a spent cartridge through its life. At start the physics shell and its visible twin are
 * attached to the gun, a torque spins the physics shell at the outset, and later physics steps let
 * both go once time or the player's state allows. The frame update draws the visible shell after
 * the physics one, which hides the coarser physics steps. The two objects are detached and removed
 * together, so neither is left behind.
 */
#include "game/player/shell_ejection.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_behavior.h"

namespace {

constexpr float kLandingVolume = 0.75f;
// Seconds a shell rides on the weapon before it may fly free.
constexpr float kRideTime = 0.35f;
// On a moving object the player carries the shells along a little longer.
constexpr float kRideTimeOnMover = 0.5f;

} // namespace

void ShellEjection::start() {
  float now = engine::Time::time();
  // The floor of 0.0001 s keeps the divisions below finite if the fixed step is zero.
  float step = std::max(engine::Time::fixedDeltaTime(), 1e-4f);
  myTransform = &transform();
  if (engine::GameObject* p = playerObj.get()) playerObjTransform = &p->transform();
  if (engine::Camera* cam = engine::Camera::main()) FPSMainTransform = &cam->transform();
  engine::GameObject* gun = gunObj.get();
  if (auto* w = gun ? gun->get<WeaponBehavior>() : nullptr) {
    // The spin is scaled to the physics step: at 0.02 s the divisor is 2, so a setting of 10
    // becomes 5, while at 0.01 s it stays 10.
    shellRotateUp = w->shellRotateUp / (100.0f * step);
    shellRotateSide = w->shellRotateSide / (100.0f * step);
    shellDuration = w->shellDuration;
  }
  startTime = now;
  if (gun) {
    gameObject()->setParent(gun, true);
    if (engine::GameObject* visible = lerpShell.get()) visible->setParent(gun, true);
  }
  // Must follow the weapon lookup, which may have replaced the default duration of 5 seconds.
  shellRemovalTime = now + static_cast<float>(shellDuration);
  if (auto* body = gameObject()->get<engine::Rigidbody>()) body->setMaxAngularVelocity(100);
  if (engine::sharedRandom().range(0.0f, 1.0f) < 0.5f) shellRotateUp = -shellRotateUp;
  // Smoothing begins at the shell's own pose; from the zero defaults the visible shell would sweep
  // in from the world origin.
  tempPos = transform().position();
  tempRot = transform().eulerAngles();
  if (engine::GameObject* visible = lerpShell.get()) visible->transform().setPosition(tempPos);
}

void ShellEjection::update() {
  // At 1/128 s per frame the factor is 0.5 and half the gap closes; from 1/64 s upward it is 1 and
  // the visible shell sits exactly on the physics one.
  float t = std::clamp(engine::Time::smoothDeltaTime() * 64.0f, 0.0f, 1.0f);
  tempPos += (transform().position() - tempPos) * t;
  glm::vec3 target = transform().eulerAngles();
  // Blending each axis as an angle takes the short way round: from 350 to 10 degrees is 20
  // forward, not 340 back.
  for (int i = 0; i < 3; ++i) tempRot[i] = engine::mathf::lerpAngle(tempRot[i], target[i], t);
  if (engine::GameObject* visible = lerpShell.get()) {
    visible->transform().setPosition(tempPos);
    visible->transform().setEulerAngles(tempRot);
  }
}

void ShellEjection::fixedUpdate() {
  float now = engine::Time::time();
  if (now > shellRemovalTime) {
    removeBoth();
    return;
  }
  auto* body = gameObject()->get<engine::Rigidbody>();
  // The torque is limited to the first fixed step after start, so it acts as a single kick and not
  // as a lasting drive.
  if (body && now < startTime + engine::Time::fixedDeltaTime()) {
    rotateAmt = 0.1f;
    auto& rng = engine::sharedRandom();
    body->addRelativeTorque(glm::vec3(0, 1, 0) * rng.range(0.1f, 0.175f) * shellRotateSide);
    body->addRelativeTorque(glm::vec3(1, 0, 0) * rng.range(0.4f, 0.6f) * shellRotateUp);
  }
  if (parentState) release();
}

// Lets the shell go by one of two routes. A player who is not being carried must be grounded, and
// then elapsed time, a weapon switch or a sprint ends the ride; a carried player needs only the
// longer time. Without a player the shell stays attached until its removal time.
void ShellEjection::release() {
  engine::GameObject* player = playerObj.get();
  if (!player) return;
  float now = engine::Time::time();
  auto* walker = player->get<FPSRigidBodyWalker>();
  auto* playerBody = player->get<engine::Rigidbody>();
  auto* body = gameObject()->get<engine::Rigidbody>();
  glm::vec3 playerVelocity = playerBody ? playerBody->velocity() : glm::vec3(0.0f);
  if (!riding()) {
    if (!walker || !walker->grounded) return;
    auto* holder = weaponHolder();
    bool switching = holder && holder->switching;
    bool sprinting = walker->sprintActive && !walker->cancelSprint;
    if (!(now - startTime > kRideTime || switching || sprinting)) return;
    detach();
    // Only the horizontal part of the player's velocity is handed on here, while the route for a
    // carried player passes on all of it.
    if (body && !walker->sprintActive && !walker->canRun)
      body->addForce(glm::vec3(playerVelocity.x, 0, playerVelocity.z),
                     engine::ForceMode::VelocityChange);
    parentState = false;
  } else if (now - startTime > kRideTimeOnMover) {
    detach();
    if (body) body->addForce(playerVelocity, engine::ForceMode::VelocityChange);
    parentState = false;
  }
}

PlayerWeapons* ShellEjection::weaponHolder() const {
  engine::GameObject* gun = gunObj.get();
  return gun ? gun->getInParent<PlayerWeapons>() : nullptr;
}

void ShellEjection::detach() {
  gameObject()->setParent(nullptr, true);
  if (engine::GameObject* visible = lerpShell.get()) visible->setParent(nullptr, true);
}

void ShellEjection::onCollisionEnter(const engine::Collision& collision) {
  if (soundState && !shellSounds.empty()) {
    auto& clip = shellSounds[engine::sharedRandom().range(0, static_cast<int>(shellSounds.size()))];
    if (clip) engine::AudioSource::playClipAtPoint(clip, transform().position(), kLandingVolume);
  }
  // Cleared on the first contact even if no clip was played, so later bounces stay silent.
  soundState = false;
  if (collision.layer == kRemovalLayer || riding()) removeBoth();
}

bool ShellEjection::riding() const {
  engine::GameObject* player = playerObj.get();
  engine::GameObject* parent = player ? player->parent() : nullptr;
  if (!parent) return false;
  // The rig's own root holds the player, the camera and the weapons side by side; only a
  // parent outside the rig carries the player along.
  engine::GameObject* gun = gunObj.get();
  // Without a gun to compare against, a player with any parent counts as riding.
  return !(gun && gun->isChildOf(*parent));
}

void ShellEjection::removeBoth() {
  auto& world = engine::World::get();
  // The visible shell is not a child of this object, so it has to be destroyed explicitly.
  if (engine::GameObject* visible = lerpShell.get()) world.destroy(visible);
  world.destroy(gameObject());
}

void ShellEjection::describe(engine::ClassBuilder<ShellEjection>& c) {
  c.field("playerObj", &ShellEjection::playerObj);
  c.field("gunObj", &ShellEjection::gunObj);
  c.field("lerpShell", &ShellEjection::lerpShell);
  c.field("shellSounds", &ShellEjection::shellSounds);
  c.field("shellDuration", &ShellEjection::shellDuration);
}
