/*
 * Gives a bomb two ends: update() polls the game state and blows it up on a loss, while Breaked()
 * removes it with a success sound. Each sets its own flag before asking the world to destroy the
 * object, so a repeat does nothing.
 */
#include "game/missions/break_bomb.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/game_play_r.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"

void BreakBomb::describe(engine::ClassBuilder<BreakBomb>& c) {
  c.method("Breaked", &BreakBomb::Breaked).field("explosionEffect", &BreakBomb::explosionEffect);
}

void BreakBomb::update() {
  GameManagerR* gm = GameR::gameManager.get();
  if (!gm || !gm->bGameOver || gm->bWin || bDestroy) return;
  // A loss of another mode, or one carried over from an earlier scene, leaves the bombs.
  if (!BreakBombModeManager::missionRunsHere()) return;
  // The effect is optional; a bomb without one is still removed.
  if (explosionEffect)
    engine::World::get().instantiate(explosionEffect, transform().position(),
                                     glm::quat(1, 0, 0, 0));
  bDestroy = true;
  engine::World::get().destroy(gameObject());
}

void BreakBomb::Breaked() {
  if (bBreaked) return;
  bBreaked = true;
  GameSoundResPlayR* s = GamePlayR::gameSoundResPlay.get();
  // The sound player found by GamePlayR comes first, the sound class's own static second.
  if (!s) s = GameSoundResPlayR::gameSoundResPlayR.get();
  if (s) s->PlayGoodOne();
  engine::World::get().destroy(gameObject());
}
