/*
 * Turns a bullet's hit into what is seen and heard at that point. The tag of the struck object
 * chooses between blood and the general hit effect, and only the latter goes on to a random impact
 * sound. Its volume depends on the weapon currently held, which is looked up afresh for each hit.
 */
#include "game/player/weapon_effects.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_behavior.h"

namespace {

// An unset template spawns nothing. A zero normal gives no direction to face, so the effect then
// keeps the identity rotation.
void spawnFacing(const engine::TemplateRef& tpl, glm::vec3 point, glm::vec3 normal) {
  if (!tpl) return;
  engine::GameObject* effect = engine::World::get().instantiate(tpl, point, glm::quat(1, 0, 0, 0));
  if (effect && glm::dot(normal, normal) > 0) effect->transform().setForward(normal);
}

} // namespace

void WeaponEffects::ImpactEffects(const engine::RaycastHit& hit) {
  ImpactEffects2(hit);
}

void WeaponEffects::ImpactEffects2(engine::RaycastHit hit) {
  // Stays null when the holder or its PlayerWeapons is not found; the sound then falls through to
  // the 0.8 volume.
  WeaponBehavior* held = nullptr;
  if (engine::GameObject* holder = weaponObj.get())
    if (auto* weapons = holder->getInChildren<PlayerWeapons>(true))
      held = weapons->currentBehavior();

  if (hit.tag == "GangsterBody" || hit.tag == "GangsterHead") {
    spawnFacing(bloodEffect, hit.point, hit.normal);
    // Leaving here means a body or head hit plays no impact sound and keeps hitSound and
    // hitVolumeAmt from the previous hit.
    return;
  }
  spawnFacing(hitEffect, hit.point, hit.normal);
  // Without clips the effect still shows, and the random index below is never drawn from an empty
  // range.
  if (defaultImpactSounds.empty()) return;
  hitSound = defaultImpactSounds[engine::sharedRandom().range(
      0, static_cast<int>(defaultImpactSounds.size()))];
  // The projectile count is tested first, so a semi-automatic gun with several projectiles gets
  // 0.35, not 1.0.
  if (held && held->projectileCount > 1)
    hitVolumeAmt = 0.35f;
  else if (held && held->semiAuto)
    hitVolumeAmt = 1.0f;
  else
    hitVolumeAmt = 0.8f;
  if (hitSound) engine::AudioSource::playClipAtPoint(hitSound, hit.point, hitVolumeAmt);
}

void WeaponEffects::BulletMarks(const engine::RaycastHit&) {}

void WeaponEffects::BulletTracers(glm::vec3, engine::Transform*, bool) {}

// hitVolumeAmt is registered, yet ImpactEffects2 overwrites it before each sound, so a value set
// through this field does not change the loudness there.
void WeaponEffects::describe(engine::ClassBuilder<WeaponEffects>& c) {
  c.field("weaponObj", &WeaponEffects::weaponObj);
  c.field("markObj", &WeaponEffects::markObj);
  c.field("defaultImpactSounds", &WeaponEffects::defaultImpactSounds);
  c.field("metalImpactSounds", &WeaponEffects::metalImpactSounds);
  c.field("woodImpactSounds", &WeaponEffects::woodImpactSounds);
  c.field("waterImpactSounds", &WeaponEffects::waterImpactSounds);
  c.field("glassImpactSounds", &WeaponEffects::glassImpactSounds);
  c.field("fleshImpactSounds", &WeaponEffects::fleshImpactSounds);
  c.field("defaultImpactSoundsMelee", &WeaponEffects::defaultImpactSoundsMelee);
  c.field("metalImpactSoundsMelee", &WeaponEffects::metalImpactSoundsMelee);
  c.field("woodImpactSoundsMelee", &WeaponEffects::woodImpactSoundsMelee);
  c.field("fleshImpactSoundsMelee", &WeaponEffects::fleshImpactSoundsMelee);
  c.field("hitVolumeAmt", &WeaponEffects::hitVolumeAmt);
  c.field("hitEffect", &WeaponEffects::hitEffect);
  c.field("bloodEffect", &WeaponEffects::bloodEffect);
  c.field("brickEffect", &WeaponEffects::brickEffect);
  c.field("metalEffect", &WeaponEffects::metalEffect);
  c.field("woodEffect", &WeaponEffects::woodEffect);
  c.field("concreteEffect", &WeaponEffects::concreteEffect);
  c.field("sandEffect", &WeaponEffects::sandEffect);
}
