/*
 * Opens and closes an offer panel together with its music and tween, and answers its two buttons.
 * Opening sets the game state, but closing leaves it alone, so the answer to "Close" restores play
 * afterwards.
 */
#include "ui/ingame/consumable_offer.h"

#include "engine/scene/game_object.h"
#include "engine/widgets/tween.h"
#include "game/state/audio_manager.h"
#include "game/state/game_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/play_ui.h"

namespace consumable_offer {

void show(engine::GameObject* panel, engine::Tween* tween, bool show, GameState state) {
  AudioManager* audio = AudioManager::Instance.get();
  if (show) {
    if (audio) audio->PlayWeapons();
    if (tween) {
      // Rewound first, so a second opening plays the tween from its start again.
      tween->resetToBeginning();
      tween->playForward();
    }
    GameR::gameState = state;
  } else if (audio) {
    audio->StopWeapons();
  }
  if (panel) panel->setActive(show);
}

void answer(const std::string& name, const std::function<void()>& close, int code,
            const char* item) {
  if (name == "Close") {
    close();
    // Without a HUD the state is written directly, or the game would stay in the offer's state.
    if (PlayUI* hud = PlayUI::playUIScript.get())
      hud->ShowPlay(true);
    else
      GameR::gameState = GameState::GAMEPLAY;
  } else if (name == "Watch") {
    AdsManager::ShowRewardAds(code, item);
  }
}

} // namespace consumable_offer
