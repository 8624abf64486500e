#pragma once

#include <vector>

#include "engine/content/template_ref.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {
class ParticleSystem;
}

// The map scene's template holder, on the object tagged "Games" next to the bootstrap. Its
// values are authored in the scene. The weapon, map and decoy objects are scene objects that
// the data tables keep as their run-time objects; the effects and thrown objects are templates
// the spawners copy. Reached through GamePlayR::gameRes. Main thread only.
class GameResR : public engine::Component {
public:
  // One per weapon, in gun index order.
  std::vector<engine::Ref<engine::GameObject>> weapons;
  // One per map, in map order.
  std::vector<engine::Ref<engine::GameObject>> maps;
  engine::TemplateRef hitWallEffect;
  // Blood of zombies.
  engine::TemplateRef bloodOutEffectGreen;
  // Blood of every other opponent.
  engine::TemplateRef bloodOutEffectRed;
  // Kept for the scenes that author it; nothing spawns it.
  engine::TemplateRef playerbloodOutEffect;
  // Muzzle flash.
  engine::Ref<engine::ParticleSystem> fireEffect;
  engine::TemplateRef zombieDieExplosion;
  // The decoy's original, copied when the player throws one.
  engine::Ref<engine::GameObject> decoy;
  // Set as the scene's sky at every mission start.
  engine::MaterialRef skybox1;
  engine::MaterialRef skybox2;
  // Tracer of the opponents' shots.
  engine::TemplateRef lineEf;
  // The thrown grenade.
  engine::TemplateRef bombalone;

  void onDestroy() override;
  static void describe(engine::ClassBuilder<GameResR>& c);
};
