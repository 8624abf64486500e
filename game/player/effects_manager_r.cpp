/*
 * Turns shot events into effects: each call looks up the scene's resources, checks the template,
 * applies the kind's time gap where there is one, and spawns. Missing resources make a call do
 * nothing. Wall and blood keep separate timestamps, so one kind never holds back the other.
 */
#include "game/player/effects_manager_r.h"

#include "engine/camera/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/missions/game_res_r.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/mode_manager_r.h"

namespace {

// Effects face the way the player looks, so their sprites show their front.
glm::quat viewRotation() {
  // Without a main camera the effect is spawned unrotated.
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->transform().rotation() : glm::quat(1, 0, 0, 0);
}

bool spawnAt(const engine::TemplateRef& tpl, glm::vec3 point) {
  if (!tpl) return false;
  return engine::World::get().instantiate(tpl, point, viewRotation()) != nullptr;
}

// A kind may spawn again once more than the gap has passed since its last effect.
bool due(float& last) {
  float now = engine::Time::time();
  // With the last effect at 10.0, a call at 10.1 is refused and one at 10.25 passes. A refused
  // call leaves the stamp alone, so steady fire can't postpone the next effect.
  if (!(now - last > EffectsManagerR::kMinGap)) return false;
  last = now;
  return true;
}

} // namespace

bool EffectsManagerR::PlayHitWallEffect(glm::vec3 point) {
  GameResR* res = GamePlayR::gameRes.get();
  if (!res || !res->hitWallEffect) return false;
  // Comes after the template check because due records the time; a missing template must not use
  // up the gap.
  if (!due(preHitWallEffect)) return false;
  return spawnAt(res->hitWallEffect, point);
}

bool EffectsManagerR::PlayBloodOutEffect(glm::vec3 point) {
  GameResR* res = GamePlayR::gameRes.get();
  if (!res) return false;
  bool zombies = GameR::modeManager && GameR::modeManager->curMode == GameMode::ZombieMode;
  const engine::TemplateRef& tpl = zombies ? res->bloodOutEffectGreen : res->bloodOutEffectRed;
  if (!tpl) return false;
  if (!due(prebloodOutEffect)) return false;
  return spawnAt(tpl, point);
}

void EffectsManagerR::PlayZombieDieExplosion(glm::vec3 point) {
  if (GameResR* res = GamePlayR::gameRes.get()) spawnAt(res->zombieDieExplosion, point);
}

void EffectsManagerR::PlayFireEffect(const engine::Transform& where) {
  GameResR* res = GamePlayR::gameRes.get();
  // One particle system in the scene is moved and replayed rather than spawned, so a new call
  // takes it away from its earlier place.
  engine::ParticleSystem* fire = res ? res->fireEffect.get() : nullptr;
  if (!fire) return;
  fire->transform().setPosition(where.position());
  fire->transform().setRotation(where.rotation());
  fire->play();
}

void EffectsManagerR::describe(engine::ClassBuilder<EffectsManagerR>& c) {
  c.field("preHitWallEffect", &EffectsManagerR::preHitWallEffect);
  c.field("prebloodOutEffect", &EffectsManagerR::prebloodOutEffect);
}
