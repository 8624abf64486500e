#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/content/template_ref.h"
#include "engine/physics/collision.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Transform;
}

// On the rig's weapon object: what shows where a bullet of the first-person weapons strikes.
// Opponents bleed; everything else throws up dust and plays an impact sound at a volume that
// suits the held gun. Marks and tracers of the rig's bullets are not drawn. Main thread only.
class WeaponEffects : public engine::Component {
public:
  // The rig's weapon object, whose children carry PlayerWeapons.
  engine::Ref<engine::GameObject> weaponObj;
  engine::Ref<engine::GameObject> markObj;
  std::vector<engine::AudioClipRef> defaultImpactSounds;
  std::vector<engine::AudioClipRef> metalImpactSounds;
  std::vector<engine::AudioClipRef> woodImpactSounds;
  std::vector<engine::AudioClipRef> waterImpactSounds;
  std::vector<engine::AudioClipRef> glassImpactSounds;
  std::vector<engine::AudioClipRef> fleshImpactSounds;
  std::vector<engine::AudioClipRef> defaultImpactSoundsMelee;
  std::vector<engine::AudioClipRef> metalImpactSoundsMelee;
  std::vector<engine::AudioClipRef> woodImpactSoundsMelee;
  std::vector<engine::AudioClipRef> fleshImpactSoundsMelee;
  // The last impact clip played.
  engine::AudioClipRef hitSound;
  float hitVolumeAmt = 1;
  engine::TemplateRef hitEffect;
  engine::TemplateRef bloodEffect;
  engine::TemplateRef brickEffect;
  engine::TemplateRef metalEffect;
  engine::TemplateRef woodEffect;
  engine::TemplateRef concreteEffect;
  engine::TemplateRef sandEffect;

  // A bullet's hit (not a rocket's or grenade's).
  void ImpactEffects(const engine::RaycastHit& hit);
  void ImpactEffects2(engine::RaycastHit hit);
  // Kept for the weapon's hit step; bullet marks are not drawn.
  void BulletMarks(const engine::RaycastHit& hit);
  // Kept for the weapon's hit step; the rig's bullets draw no tracer.
  void BulletTracers(glm::vec3 direction, engine::Transform* muzzle, bool submerged);

  static void describe(engine::ClassBuilder<WeaponEffects>& c);
};
