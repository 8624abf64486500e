/*
 * Shows the rate prompt and handles its clicks. Showing it switches the game state to RATE, and
 * the click router uses that state to reach the live prompt through the static reference.
 */
#include "ui/menus/play_rate_fps1.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/state/game_r.h"
#include "services/game_manager.h"
#include "ui/ingame/btn_click.h"

engine::Ref<PlayRateFps1> PlayRateFps1::playRateScript;

void PlayRateFps1::resetStatics() {
  playRateScript.reset();
}

void PlayRateFps1::route() {
  BtnClick::setScreenHandler(GameState::RATE, [] {
    if (PlayRateFps1* prompt = PlayRateFps1::playRateScript.get()) prompt->PlayRateBtnResponse();
  });
}

void PlayRateFps1::describe(engine::ClassBuilder<PlayRateFps1>& c) {
  c.field("playRateFps1", &PlayRateFps1::playRateFps1)
      .method("ShowPlayRate", &PlayRateFps1::ShowPlayRate)
      .method("PlayRateBtnResponse", &PlayRateFps1::PlayRateBtnResponse);
}

void PlayRateFps1::awake() {
  route();
  playRateScript = this;
}

void PlayRateFps1::onDestroy() {
  // Cleared only if it still points here, so a newer prompt keeps its registration.
  if (playRateScript.get() == this) playRateScript.reset();
}

bool PlayRateFps1::IsDue(int rateCount, int playCount) {
  // With no prompt so far, 3 plays are enough; after one, 5 plays are too few and 6 are enough.
  return (rateCount == 0 && playCount >= 3) || (rateCount == 1 && playCount >= 6);
}

void PlayRateFps1::ShowPlayRate() {
  preState = GameR::gameState;
  GameR::gameState = GameState::RATE;
  if (engine::GameObject* panel = playRateFps1.get()) panel->setActive(true);
}

void PlayRateFps1::PlayRateBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "Close") {
    // Always back to the result screen it was opened from.
    GameR::gameState = GameState::QGAMEOVER;
    if (engine::GameObject* panel = playRateFps1.get()) panel->setActive(false);
  } else if (name == "Rate") {
    // The panel stays open in state RATE until "Close".
    GameManager::RateGame();
  }
}
