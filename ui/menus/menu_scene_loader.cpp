/*
 * Starts a map's load from the menu. The scene name is copied into the interstitial's callback,
 * because the caller's string may be gone when it runs.
 */
#include "ui/menus/menu_scene_loader.h"

#include "game/state/game_r.h"
#include "sdk/core/sdk_mgr.h"
#include "ui/ingame/loading_panel.h"

namespace menuSceneLoader {

void loadBehindPanel(const std::string& scene) {
  if (GameR::IsPlayedGame()) {
    ZnSDK::SDKMgr::Instance()->ShowInterstitial(
        "", [scene] { LoadingPanel::LoadScene(scene); }, false, 1.0f);
  } else {
    LoadingPanel::LoadScene(scene);
  }
}

} // namespace menuSceneLoader
