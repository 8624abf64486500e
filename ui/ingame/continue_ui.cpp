/*
 * Runs the revive offer: it opens the dialog under its own game state, then either closes towards
 * the result panel or asks for an advertisement whose reward calls the revive. The revive puts the
 * rig, game state, HUD, health and mission clock back in order. The game state guards the whole
 * path, since a revive is accepted only while the offer is still the current state.
 */
#include "ui/ingame/continue_ui.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/numerical_break_bomb_mode_manager.h"
#include "game/player/fps_rigid_body_walker.h"
#include "game/player/player_r_manager.h"
#include "game/player/smooth_mouse_look.h"
#include "game/state/game_r.h"
#include "game/state/player_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/play_ui.h"

engine::Ref<ContinueUI> ContinueUI::continueUIScript;

namespace {

// Gets the rig standing and looking again after its death.
void reviveRig() {
  engine::GameObject* player = engine::World::get().findWithTag("Player");
  if (!player) return;
  FPSRigidBodyWalker* walker = player->get<FPSRigidBodyWalker>();
  if (walker) {
    // Climbing flags left over from the moment of death would otherwise carry into the revived
    // walk.
    walker->climbing = false;
    walker->lowerGunForClimb = false;
  }
  // Frozen rotation keeps physics from tipping the body over while it walks.
  if (auto* body = player->get<engine::Rigidbody>()) body->setFreezeRotation(true);
  engine::GameObject* camera = walker ? walker->CameraObj.get() : nullptr;
  if (auto* look = camera ? camera->get<SmoothMouseLook>() : nullptr) look->setEnabled(true);
}

} // namespace

void ContinueUI::resetStatics() {
  continueUIScript.reset();
}

void ContinueUI::route() {
  // The row captures no instance and looks the static up at each click, so it stays valid when
  // scenes change.
  BtnClick::setScreenHandler(GameState::CONTINUE, [] {
    if (ContinueUI* offer = continueUIScript.get()) offer->ContinueBtnResponse();
  });
}

void ContinueUI::describe(engine::ClassBuilder<ContinueUI>& c) {
  c.field("continueObj", &ContinueUI::continueObj)
      .method("ShowContinue", &ContinueUI::ShowContinue)
      .method("ContinueBtnResponse", &ContinueUI::ContinueBtnResponse)
      .method("ContinueGame", &ContinueUI::ContinueGame);
}

void ContinueUI::start() {
  continueUIScript = this;
  if (engine::GameObject* dialog = continueObj.get()) dialog->setActive(false);
}

void ContinueUI::onDestroy() {
  // Cleared only if it still points here, so an instance that has registered since keeps its
  // place.
  if (continueUIScript.get() == this) continueUIScript.reset();
}

void ContinueUI::ShowContinue(bool show) {
  if (show) {
    if (engine::GameObject* dialog = continueObj.get()) dialog->setActive(true);
    GameR::gameState = GameState::CONTINUE;
    return;
  }
  // Leaving the CONTINUE state here also shuts the door on a reward that arrives after "Close":
  // ContinueGame then ignores it.
  GameR::gameState = GameState::QGAMEOVER;
  if (engine::GameObject* dialog = continueObj.get()) dialog->setActive(false);
  if (OverUI* over = OverUI::overUIScript.get()) over->ShowOverWait();
}

void ContinueUI::ContinueBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "Close") {
    ShowContinue(false);
  } else if (name == "Continue") {
    // The offer stays open until the advertisement pays.
    AdsManager::ShowRewardAds(1, "Revive");
  }
}

// Only while the offer is open: a late or repeated report of an old revive advertisement
// must not bring a closed mission back.
void ContinueUI::ContinueGame() {
  if (GameR::gameState != GameState::CONTINUE) {
    engine::log::warning("ContinueUI: revive outside the revive offer; ignored");
    return;
  }
  reviveRig();
  // Set before the HUD is looked up, so play resumes even in a scene without one. It also makes a
  // second report of the same reward fail the test above.
  GameR::gameState = GameState::GAMEPLAY;
  if (engine::GameObject* dialog = continueObj.get()) dialog->setActive(false);
  PlayUI* hud = PlayUI::playUIScript.get();
  if (hud) hud->ShowPlay(true);
  if (PlayerR* player = PlayerRManager::player.get()) player->blood = 100;
  // The limit is read afresh for the selected level and the clock is stamped with the present
  // time, so the time spent before the revive is not charged to the new attempt. Both must change
  // together.
  GangsterManagerS::timeLimit = static_cast<float>(
      NumericalBreakBombModeManager::getTimeLimit(GangsterManagerS::curSelectLevel));
  GangsterManagerS::playTime = engine::Time::time();
  // The mission goes on, so it can end once more; the timer counts only a mission that has not
  // ended.
  OverUI::rearm();
  // Comes after the limit, the clock and the rearming, so the HUD's timer starts from the new
  // values.
  if (hud) {
    hud->StartShowTime();
    hud->SelectWp();
  }
}
