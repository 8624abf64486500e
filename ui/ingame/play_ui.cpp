#include "ui/ingame/play_ui.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/slider.h"
#include "game/player/player_r_manager.h"
#include "game/state/audio_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/weapon_manager_r.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/fire_btn_click.h"

engine::Ref<PlayUI> PlayUI::playUIScript;
float PlayUI::gStartCoolTime = -100;
float PlayUI::gCoolTime = 10;

namespace {

const bool kRegistered = engine::registerComponent<PlayUI>("PlayUI");
const bool kReset = [] {
  engine::World::registerStaticReset([] {
    PlayUI::playUIScript.reset();
    PlayUI::gStartCoolTime = -100;
    PlayUI::gCoolTime = 10;
  });
  return true;
}();
const bool kRouted = [] {
  BtnClick::setScreenHandler(GameState::GAMEPLAY, [] {
    if (PlayUI* hud = PlayUI::playUIScript.get()) hud->PlayBtnResponse(BtnClick::btnname);
  });
  return true;
}();

constexpr float kGuideSeconds = 8;

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (auto* o = object.get()) o->setActive(active);
}

// The object carrying the crosshair's canvas.
// NOTE: the map bootstrap is meant to publish it; until then the crosshair's parent stands in.
engine::GameObject* crosshairCanvasObject() {
  engine::GameObject* crosshair = ArmR::Instacne.get();
  return crosshair ? crosshair->parent() : nullptr;
}

} // namespace

void PlayUI::describe(engine::ClassBuilder<PlayUI>& c) {
  c.field("playUI", &PlayUI::playUI)
      .field("sniperShot", &PlayUI::sniperShot)
      .field("cameraFovS", &PlayUI::cameraFovS)
      .field("slight", &PlayUI::slight)
      .field("ydPanel", &PlayUI::ydPanel)
      .method("ShowPlay", &PlayUI::ShowPlay)
      .method("PlayBtnResponse", &PlayUI::PlayBtnResponse)
      .method("HideWp", &PlayUI::HideWp)
      .method("ShowWp", &PlayUI::ShowWp)
      .method("HideYDPanel", &PlayUI::HideYDPanel)
      .method("DoCameraFovS", &PlayUI::DoCameraFovS);
}

void PlayUI::awake() {
  playUIScript = this;
  if (auto* slider = cameraFovS.get())
    GameR::fov = GameR::fovmin + slider->value() * (GameR::fovmax - GameR::fovmin);
  if (auto* slider = cameraFovS.get()) slider->gameObject()->setActive(false);
  setActive(slight, false);
  setActive(ydPanel, false);
  GameR::gameState = GameState::GAMEPLAY;
}

void PlayUI::onDestroy() {
  if (playUIScript.get() == this) playUIScript.reset();
}

void PlayUI::start() {
  ShowPlay(false);
  engine::start(*this, "Reveal", reveal());
  GameR::set_IsPlayedGame(true);
}

engine::Routine PlayUI::reveal() {
  // Real time: the reveal comes even while a dialog holds the time scale at 0.
  co_await engine::wait::realSeconds(0.5);
  ShowPlay(true);
}

void PlayUI::update() {
  if (GameR::gameState != GameState::GAMEPLAY) FireBtnClick::bPressedFireBtn = false;
}

void PlayUI::ShowPlay(bool bShow) {
  if (!bShow) {
    setActive(playUI, false);
    if (auto* canvasObject = crosshairCanvasObject()) canvasObject->setActive(false);
    return;
  }
  GameR::gameState = GameState::GAMEPLAY;
  if (auto* audio = AudioManager::Instance.get()) audio->StopMenu();
  GameManagerR* manager = GameR::gameManager.get();
  if (manager && manager->ydcount < 2) {
    setActive(ydPanel, true);
    engine::World::get().invoke(*this, "HideYDPanel", kGuideSeconds);
  } else {
    setActive(ydPanel, false);
  }
  setActive(playUI, true);
  if (auto* slider = cameraFovS.get()) slider->gameObject()->setActive(false);
  if (auto* canvasObject = crosshairCanvasObject()) canvasObject->setActive(true);
}

void PlayUI::HideYDPanel() {
  setActive(ydPanel, false);
}

void PlayUI::PlayBtnResponse(const std::string& btnname) {
  const std::string& name = btnname.empty() ? BtnClick::btnname : btnname;
  if (name == "ReloadBtn") {
    bReload = true;
  } else if (name == "Jump") {
    bJump = true;
  } else if (name == "Crouch") {
    bCrouch = true;
  } else if (name == "Zoom") {
    // The zoom button plays its own sound instead of the click.
    BtnClick::enableClick = false;
    if (auto* sounds = GameSoundResPlayR::gameSoundResPlayR.get()) sounds->SwitchShotSound();
    if (bShooting) return;
    bZoom = true;
    if (bSight)
      ShowWp();
    else
      HideWp();
  }
}

void PlayUI::setScopeVisible(bool visible) {
  if (auto* slider = cameraFovS.get()) slider->gameObject()->setActive(visible);
  setActive(slight, visible);
}

void PlayUI::HideWp() {
  if (bSight) return;
  PlayerR* player = PlayerRManager::player.get();
  WeaponManagerR* weapons = GameR::weaponManager.get();
  if (!player || !weapons || !weapons->isSniper(player->curSelectedGun)) return;
  setScopeVisible(true);
  bSight = true;
}

void PlayUI::ShowWp() {
  setScopeVisible(false);
  bSight = false;
  bShooting = false;
}

void PlayUI::DoCameraFovS() {
  // TODO: the held weapon's zoom field of view follows the slider once the rig's weapons exist.
}
