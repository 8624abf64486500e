/*
 * Publishes the GameSoundResR found on the object tagged "Games" through GameR, leaving the old
 * reference if no such object exists, and creates this component's source.
 */
#include "game/state/game_sound_manager.h"

#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_r.h"
#include "game/state/sound_cue.h"

namespace {}

void GameSoundManager::describe(engine::ClassBuilder<GameSoundManager>&) {}

void GameSoundManager::awake() {
  if (engine::GameObject* games = engine::World::get().findWithTag("Games"))
    GameR::gameSoundRes = games->get<GameSoundResR>();
  gameAudio = sound_cue::makeSource(*this, true);
}
