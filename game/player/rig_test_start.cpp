/*
 * Starts the rig's own scene: it sets the gameplay state and the selected gun first, so that
 * InitPlayer runs with both already in place.
 */
#include "game/player/rig_test_start.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/player_r.h"

namespace {
// After GamePlayR (1000), whose mission start settles the gun in hand.
constexpr int kExecutionOrder = 1001;
} // namespace

void RigTestStart::describe(engine::ClassBuilder<RigTestStart>& c) {
  c.order(kExecutionOrder).field("rig", &RigTestStart::rig).field("gun", &RigTestStart::gun);
}

void RigTestStart::start() {
  GameR::SetGameState(GameState::GAMEPLAY);
  // With no player record the gun choice is skipped, but the rig is still initialised.
  if (PlayerR* p = PlayerRManager::player.get()) p->curSelectedGun = gun;
  PlayerRManager* r = rig.get();
  if (!r) {
    engine::log::error("RigTestStart: no rig to start");
    return;
  }
  r->InitPlayer(r->playerController ? r->playerController->transform().rotation()
                                    : r->transform().rotation());
}
