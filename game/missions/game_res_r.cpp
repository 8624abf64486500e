/*
 * Binds the scene-authored templates to the holder's members by name and logs when the holder goes
 * away; nothing here spawns or copies a template.
 */
#include "game/missions/game_res_r.h"

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"

void GameResR::onDestroy() {
  engine::log::info("GameResR Destroy");
}

void GameResR::describe(engine::ClassBuilder<GameResR>& c) {
  // Each string repeats its member's spelling, including the lower-case b of playerbloodOutEffect,
  // so member and string change together.
  c.field("weapons", &GameResR::weapons);
  c.field("maps", &GameResR::maps);
  c.field("hitWallEffect", &GameResR::hitWallEffect);
  c.field("bloodOutEffectGreen", &GameResR::bloodOutEffectGreen);
  c.field("bloodOutEffectRed", &GameResR::bloodOutEffectRed);
  c.field("playerbloodOutEffect", &GameResR::playerbloodOutEffect);
  c.field("fireEffect", &GameResR::fireEffect);
  c.field("zombieDieExplosion", &GameResR::zombieDieExplosion);
  c.field("decoy", &GameResR::decoy);
  c.field("skybox1", &GameResR::skybox1);
  c.field("skybox2", &GameResR::skybox2);
  c.field("lineEf", &GameResR::lineEf);
  c.field("bombalone", &GameResR::bombalone);
}
