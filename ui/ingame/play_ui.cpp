/*
 * Runs the HUD of a mission: it shows the figures of player, weapon and mode, answers the HUD's
 * buttons, and drives the sniper scope and the countdown. Clicks arrive in PlayBtnResponse, which
 * changes the shared weapon and prop records and has updatePlayData redraw them. update() opens
 * the pause dialog on the back key, blinks empty stocks and sums up the time spent outside
 * GAMEPLAY, which showTime takes off the mission clock. ShowPlay(true) returns the game to
 * GAMEPLAY, so "Resume" goes through it. HideWp, ShowWp and the two scope coroutines hand the
 * scope over through bSight and bShooting.
 */
#include "ui/ingame/play_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween_kinds.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/game_play_r.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/player/camera_kick.h"
#include "game/player/egg.h"
#include "game/player/player_r_manager.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_behavior.h"
#include "game/state/audio_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/game_string_r.h"
#include "game/state/guns.h"
#include "game/state/mode_manager_r.h"
#include "game/state/player_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/arm_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/pause_ui.h"
#include "ui/ingame/qdt.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/show_message.h"
#include "ui/ingame/ui_helpers.h"

engine::Ref<PlayUI> PlayUI::playUIScript;
// These zeros hold only until resetStatics() writes the starting values.
float PlayUI::gStartCoolTime{};
float PlayUI::gCoolTime{};
int PlayUI::recoGun{};

namespace {

constexpr float kGuideSeconds = 8;
constexpr float kBlinkSeconds = 0.5f;
// The scope's zoom spans 37 degrees above the narrowest view.
constexpr float kScopeSpan = 37;
constexpr float kUnscopedFov = 60;
constexpr float kScopeDropSeconds = 0.01f;
constexpr float kMedicalHeal = 40;
constexpr float kFullHealth = 100;
constexpr int kMagazinesPerPurchase = 5;
constexpr int kDecoysPerPurchase = 5;
constexpr float kDecoyThrowForce = 2500;
constexpr float kDecoyLife = 10;
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
// This is a gun index as the player and weapon tables use it. PlayerWeapons counts one higher, so
// each SelectWeapon call here adds 1.
constexpr int kGrenadeInHand = static_cast<int>(GUNS::BOMB);

using uiHelpers::player;
using uiHelpers::setActive;
using uiHelpers::setActiveOf;
using uiHelpers::setText;

// Switches the object above the component, so whatever else hangs under that parent goes with it.
// A missing component or parent is skipped.
template <class T> void setParentActive(const engine::Ref<T>& component, bool active) {
  if (auto* c = component.get())
    if (auto* parent = c->gameObject()->parent()) parent->setActive(active);
}

std::string num(long long value) {
  return engine::text::formatInt(value);
}

// The object carrying the crosshair's canvas; the crosshair's parent until the map bootstrap
// has published it.
engine::GameObject* crosshairCanvasObject() {
  if (engine::GameObject* canvas = GamePlayR::Canvas.get()) return canvas;
  engine::GameObject* crosshair = ArmR::Instacne.get();
  return crosshair ? crosshair->parent() : nullptr;
}

WeaponR* currentWeaponRecord() {
  WeaponManagerR* weapons = GameR::weaponManager.get();
  return weapons ? weapons->GetCurSelectWeapon() : nullptr;
}

// Without a player the result is -1, which SelectWp turns into slot 0.
int currentGun() {
  PlayerR* p = player();
  return p ? p->curSelectedGun : -1;
}

// Without a mode manager the HUD acts as in SniperMode, countdown included.
GameMode currentMode() {
  ModeManagerR* modes = GameR::modeManager.get();
  return modes ? modes->curMode : GameMode::SniperMode;
}

void notYetInGame(const char* what) {
  engine::log::info(std::string("PlayUI: ") + what + " is not part of the game yet");
}

// The limit and the start of the mission timer of a timed mode; false in a mode without one.
bool timedModeClock(float& limit, float& start) {
  // The outputs stay untouched when the result is false, so a caller must test it first. A timed
  // mode without a case here would keep showTime polling with no countdown.
  switch (currentMode()) {
  case GameMode::SniperMode:
    limit = GangsterManagerS::timeLimit;
    start = GangsterManagerS::playTime;
    return true;
  case GameMode::BreakBomb:
    limit = BreakBombModeManager::timeLimit;
    start = BreakBombModeManager::playTime;
    return true;
  case GameMode::HostageRescue:
    limit = HostageRescueModeManager::timeLimit;
    start = HostageRescueModeManager::playTime;
    return true;
  default:
    return false;
  }
}

// The slider's position is scaled by the span: 0.5 gives 0.5 * 37 = 18.5 degrees above fovmin.
// Without a slider the result is fovmin, the narrowest view.
float scopedFov(const engine::Ref<engine::Slider>& slider) {
  float v = slider.get() ? slider->value() : 0;
  return v * kScopeSpan + GameR::fovmin;
}

} // namespace

void PlayUI::resetStatics() {
  playUIScript.reset();
  // A start of -100 and a length of 10 describe a cool-down already over: at time 0, 100 seconds
  // have passed.
  gStartCoolTime = -100;
  gCoolTime = 10;
  recoGun = 0;
}

void PlayUI::route() {
  BtnClick::setScreenHandler(GameState::GAMEPLAY, [] {
    if (PlayUI* hud = playUIScript.get()) hud->PlayBtnResponse(BtnClick::btnname);
  });
}

void PlayUI::describe(engine::ClassBuilder<PlayUI>& c) {
  // Timed calls find methods by these strings. ShowPlay schedules "HideYDPanel" by name, so
  // renaming it means changing both places.
  c.field("playUI", &PlayUI::playUI)
      .field("sniperShot", &PlayUI::sniperShot)
      .field("cameraFovS", &PlayUI::cameraFovS)
      .field("slight", &PlayUI::slight)
      .field("gunClip", &PlayUI::gunClip)
      .field("medicalCount", &PlayUI::medicalCount)
      .field("coinsCount", &PlayUI::coinsCount)
      .field("eggCount", &PlayUI::eggCount)
      .field("gCount", &PlayUI::gCount)
      .field("killCount", &PlayUI::killCount)
      .field("medicalSS", &PlayUI::medicalSS)
      .field("clipSS", &PlayUI::clipSS)
      .field("gSS", &PlayUI::gSS)
      .field("eggSS", &PlayUI::eggSS)
      .field("bloodSlider", &PlayUI::bloodSlider)
      .field("eggCool", &PlayUI::eggCool)
      .field("snperIcon", &PlayUI::snperIcon)
      .field("curLevel", &PlayUI::curLevel)
      .field("curTjWeapon", &PlayUI::curTjWeapon)
      .field("ydPanel", &PlayUI::ydPanel)
      .field("leftTime", &PlayUI::leftTime)
      .field("task", &PlayUI::task)
      .field("taskname", &PlayUI::taskname)
      .field("weaponObj", &PlayUI::weaponObj)
      .field("bloodTweenAlpha", &PlayUI::bloodTweenAlpha)
      .field("bloodLabel", &PlayUI::bloodLabel)
      .method("ShowPlay", &PlayUI::ShowPlay)
      .method("updatePlayData", &PlayUI::updatePlayData)
      .method("PlayBtnResponse", &PlayUI::PlayBtnResponse)
      .method("HideWp", &PlayUI::HideWp)
      .method("ShowWp", &PlayUI::ShowWp)
      .method("ShowWpFromSniper", &PlayUI::ShowWpFromSniper)
      .method("HideYDPanel", &PlayUI::HideYDPanel)
      .method("DoCameraFovS", &PlayUI::DoCameraFovS)
      .method("SwitchWp", &PlayUI::SwitchWp)
      .method("SelectWp", &PlayUI::SelectWp)
      .method("SwitchWP", &PlayUI::SwitchWP)
      .method("UpdateClips", &PlayUI::UpdateClips)
      .method("StartShowTime", &PlayUI::StartShowTime)
      .method("SetRecoWp", &PlayUI::SetRecoWp)
      .method("ShowTjWeapon", &PlayUI::ShowTjWeapon)
      .method("ShowRecoWp", &PlayUI::ShowRecoWp)
      .method("ShowRecoWpSprite", &PlayUI::ShowRecoWpSprite)
      .method("UnlockWeaponCallback", &PlayUI::UnlockWeaponCallback)
      .method("ShowWpDeleay", &PlayUI::ShowWpDeleay);
}

void PlayUI::awake() {
  AdsManager::HideBanner();
  playUIScript = this;
  // A slider at 0.25 sets the field of view a quarter of the way from fovmin to fovmax; without a
  // slider GameR::fov keeps its value.
  if (auto* slider = cameraFovS.get())
    GameR::fov = GameR::fovmin + slider->value() * (GameR::fovmax - GameR::fovmin);
  setActiveOf(cameraFovS, false);
  setActive(slight, false);
  setActive(ydPanel, false);
  // The state is GAMEPLAY although start() still hides the HUD. reveal() relies on this: any other
  // state half a second later means that a screen has opened.
  GameR::gameState = GameState::GAMEPLAY;
  findWeaponHolder();
}

// An assigned holder is kept. Otherwise it is taken from the main camera's CameraKick, and if that
// is not there yet, the field stays empty and playerWeapons() tries again at its next use.
void PlayUI::findWeaponHolder() {
  if (weaponObj.get()) return;
  if (engine::Camera* cam = engine::Camera::main())
    if (auto* kick = cam->gameObject()->get<CameraKick>()) weaponObj = kick->weaponObj;
}

void PlayUI::onDestroy() {
  // Leaves the reference alone when another HUD has already taken it over.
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
  // A screen opened meanwhile (the back key's pause dialog) keeps its state and shows the HUD
  // itself when it closes.
  if (GameR::gameState != GameState::GAMEPLAY) {
    engine::log::info("PlayUI: a screen opened before the HUD's reveal; the reveal leaves it");
    co_return;
  }
  ShowPlay(true);
  // TODO: the weapon-trial offer with its first-play skip, once the trial exists.
}

void PlayUI::update() {
  bool inPlay = GameR::gameState == GameState::GAMEPLAY;
  if (inPlay && engine::Input::get().backKeyDown())
    if (PauseUI* pause = PauseUI::pauseUIScript.get()) pause->ShowQPause();
  // The state is read again instead of using inPlay, because ShowQPause may just have changed it.
  // The fire button is then released in the same frame in which the dialog opens.
  if (GameR::gameState != GameState::GAMEPLAY) {
    FireBtnClick::bPressedFireBtn = false;
    // The countdown of a timed mission stands still behind every dialog.
    frozenTime += engine::Time::deltaTime();
  }

  PropManagerR* props = GameR::propManager.get();
  if (props) {
    if (props->medical) blink(medicalSS.get(), props->medical->count, timeS3);
    if (props->decoy) blink(eggSS.get(), props->decoy->count, timeS2);
    // One timer, timeS, serves both the grenade and the magazine icon, since only one of the two
    // branches runs in a frame.
    if (currentGun() == kGrenadeInHand) {
      blink(gSS.get(), props->getCurSelectedGrenadesCount(), timeS);
    } else if (WeaponR* w = currentWeaponRecord()) {
      blink(clipSS.get(), w->clips, timeS);
    }
  }

  float now = engine::Time::time();
  if (auto* cool = eggCool.get()) {
    engine::GameObject* coolObject = cool->gameObject();
    // The picture empties as the decoy cools: with a cool-down of 10 seconds eggCoolTime2 is 0.1,
    // so 4 seconds after the throw the fill is 1 - 0.1 * 4 = 0.6. Once the time is over the object
    // is switched off.
    if (eggCoolTime >= now - eggStartCoolTime) {
      if (!coolObject->activeSelf()) coolObject->setActive(true);
      cool->setFillAmount(1 - eggCoolTime2 * (now - eggStartCoolTime));
    } else if (coolObject->activeSelf()) {
      coolObject->setActive(false);
    }
  }

  // Redraws on every frame in which fire is held, so that the ammunition figure keeps up with the
  // shots.
  if (FireBtnClick::bPressedFireBtn) {
    updatePlayData();
    // TODO: fire held with the grenade in hand and none left opens the grenade offer, once the
    // offer exists.
  }
}

void PlayUI::blink(engine::Sprite* icon, int count, float& lastBlink) {
  if (!icon) return;
  float now = engine::Time::time();
  if (count <= 0) {
    // The colour changes at most once per half second. An icon that is not exactly white turns
    // white first and red at the next change.
    if (now - lastBlink > kBlinkSeconds) {
      lastBlink = now;
      icon->setColor(icon->getColor() == kWhite ? kRed : kWhite);
    }
  } else if (lastBlink != 0) {
    icon->setColor(kWhite);
  }
}

void PlayUI::ShowPlay(bool bShow) {
  // Hiding leaves gameState alone; the caller decides which state follows.
  if (!bShow) {
    setActive(playUI, false);
    if (auto* canvasObject = crosshairCanvasObject()) canvasObject->setActive(false);
    return;
  }
  GameR::gameState = GameState::GAMEPLAY;
  if (auto* audio = AudioManager::Instance.get()) audio->StopMenu();
  GameManagerR* manager = GameR::gameManager.get();
  // The guide panel opens only while ydcount is below 2 and closes itself after kGuideSeconds.
  // Without a manager it stays hidden.
  if (manager && manager->ydcount < 2) {
    setActive(ydPanel, true);
    engine::World::get().invoke(*this, "HideYDPanel", kGuideSeconds);
  } else {
    setActive(ydPanel, false);
  }
  setActive(playUI, true);
  setActiveOf(cameraFovS, false);
  if (PropManagerR* props = GameR::propManager.get()) {
    // The `power` of a decoy or grenade serves as its cool-down in seconds. It is read at each
    // showing of the HUD, so a change made in between counts from the next one.
    if (props->decoy) eggCoolTime = static_cast<float>(props->decoy->power);
    if (PropR* grenade = props->getCurSelectedGrenades())
      gCoolTime = static_cast<float>(grenade->power);
  }
  // A decoy of power 0 would divide by zero; it cools at once instead.
  eggCoolTime2 = eggCoolTime > 0 ? 1 / eggCoolTime : 0;
  // Outside ZombieMode the whole group around the decoy's cooling picture is hidden.
  setParentActive(eggCool, currentMode() == GameMode::ZombieMode);
  updatePlayData();
  if (auto* canvasObject = crosshairCanvasObject()) canvasObject->setActive(true);
}

void PlayUI::HideYDPanel() {
  setActive(ydPanel, false);
}

// Copies the records into the labels and changes no record itself, so it may be called as often as
// needed. Each source is tested separately: a missing manager leaves just its own labels at their
// last text.
void PlayUI::updatePlayData() {
  PlayerR* p = player();
  WeaponR* w = currentWeaponRecord();
  if (w) {
    setActive(sniperShot, w->bSniper);
    setText(gunClip, num(w->bullets) + "/" + num(w->clips));
  }
  if (PropManagerR* props = GameR::propManager.get()) {
    if (props->medical) setText(medicalCount, "X" + num(props->medical->count));
    if (props->decoy) setText(eggCount, "X" + num(props->decoy->count));
  }
  if (p) {
    setText(coinsCount, num(p->coins));
    // Health runs from 0 to 100 and the bar from 0 to 1. The label drops the fraction, so 37.9
    // fills the bar to 0.379 and reads "37/100".
    if (auto* bar = bloodSlider.get()) bar->setValue(p->blood * 0.01f);
    setText(bloodLabel, num(static_cast<long long>(p->blood)) + "/100");
  }
  if (WeaponManagerR* weapons = GameR::weaponManager.get()) {
    // Shows all grenades, loaded and spare: 1 loaded and 3 clips of 2 give "X7". The factors are
    // widened before multiplying, so a large stock does not overflow int.
    if (WeaponR* grenade = weapons->GetWeapon(kGrenadeInHand))
      setText(gCount, "X" + num(static_cast<long long>(grenade->bullets) +
                                static_cast<long long>(grenade->clips) * grenade->bulletsPerClip));
    setActive(snperIcon, weapons->isJujiCurSelectGun());
  }
  writeModeCounters();
}

void PlayUI::writeModeCounters() {
  // A case touches only the labels its mode cares about. One that it does not mention keeps its
  // visibility, as leftTime does in ZombieMode and EliteMode.
  switch (currentMode()) {
  // Both modes are counted by the same manager and have neither level, task nor timer on the HUD.
  case GameMode::CompetitiveMode:
  case GameMode::KnifeMode:
    setText(killCount, num(GangsterQModeManager::killedCount) + "/" +
                           num(GangsterQModeManager::gangstersCount));
    setParentActive(curLevel, false);
    setParentActive(taskname, false);
    setParentActive(leftTime, false);
    break;
  case GameMode::ZombieMode:
    setText(killCount,
            num(ZombieQModeManager::killedCount) + "/" + num(ZombieQModeManager::totalCount()));
    setParentActive(curLevel, true);
    setText(curLevel, num(ZombieQModeManager::curSelectLevel));
    break;
  case GameMode::EliteMode:
    setText(killCount, num(EliteQModeManager::killedCount));
    setParentActive(curLevel, false);
    break;
  case GameMode::SniperMode:
    setText(killCount, num(GangsterManagerS::gCountKilled_DefaultMode) + "/" +
                           num(GangsterManagerS::gCountOneLevel_DefaultMode));
    setParentActive(curLevel, true);
    setText(curLevel, "L" + num(GangsterManagerS::curSelectLevel));
    setParentActive(leftTime, true);
    break;
  case GameMode::HostageRescue:
    setText(killCount, num(HostageRescueModeManager::killedCount) + "/" +
                           num(HostageRescueModeManager::gangstersCount));
    setText(curLevel, "L" + num(HostageRescueModeManager::curSelectLevel));
    setText(task, num(HostageRescueModeManager::hasRescueHostageCount) + "/" +
                      num(HostageRescueModeManager::needRescueHostageCount));
    setParentActive(curLevel, true);
    setText(taskname, "Hostages:");
    setParentActive(taskname, true);
    setParentActive(leftTime, true);
    break;
  case GameMode::BreakBomb:
    setText(killCount, num(BreakBombModeManager::killedCount) + "/" +
                           num(BreakBombModeManager::gangstersCount));
    setText(curLevel, "L" + num(BreakBombModeManager::curSelectLevel));
    setText(task, num(BreakBombModeManager::hasBreakedBombCount) + "/" +
                      num(BreakBombModeManager::needBreakBombCount));
    setParentActive(curLevel, true);
    setParentActive(taskname, false);
    setParentActive(leftTime, true);
    break;
  case GameMode::MixedMode:
    break;
  }
}

void PlayUI::PlayBtnResponse(const std::string& btnname) {
  // A caller without a name passes an empty string, and the button last recorded by the click
  // router is taken.
  const std::string& name = btnname.empty() ? BtnClick::btnname : btnname;
  if (name == "ReloadBtn") {
    // Reload, jump and crouch only raise a flag here; the action is left to the code that reads
    // it.
    bReload = true;
  } else if (name == "Pause") {
    ShowPlay(false);
    if (PauseUI* pause = PauseUI::pauseUIScript.get()) pause->ShowQPause();
  } else if (name == "Jump") {
    bJump = true;
  } else if (name == "WpBtn" || name == "SwitchBtn") {
    notYetInGame("the weapon shop");
  } else if (name == "TryWpBtn") {
    notYetInGame("the weapon trial");
  } else if (name == "Crouch") {
    bCrouch = true;
  } else if (name == "ClipCount") {
    clipButton();
  } else if (name == "MedicalBtn") {
    medicalButton();
  } else if (name == "GenageBtn") {
    // With the grenade already in hand the button has nothing to switch to, so weapon and scope
    // stay as they are.
    if (currentGun() == kGrenadeInHand) {
      notYetInGame("the grenade offer");
      return;
    }
    // The scope comes down first, while the old weapon is still held, because setHeldZoom restores
    // the weapon held at that moment. After that the player's record and the rig are moved on
    // together.
    ShowWp();
    if (PlayerR* p = player()) p->setCurSelectedGun(kGrenadeInHand);
    if (PlayerWeapons* weapons = playerWeapons()) weapons->SelectWeapon(kGrenadeInHand + 1);
  } else if (name == "Decoy") {
    decoyButton();
  } else if (name == "RecommandWP") {
    notYetInGame("the recommended-weapon dialog");
  } else if (name == "NewGift") {
    notYetInGame("the new-player gift");
  } else if (name == "Zoom") {
    // The zoom button plays its own sound instead of the click.
    BtnClick::enableClick = false;
    if (auto* sounds = GameSoundResPlayR::gameSoundResPlayR.get()) sounds->SwitchShotSound();
    // Between a scoped shot and the scope's return a press plays its sound and does nothing more;
    // otherwise the scope could be raised before the weapon is ready.
    if (bShooting) return;
    bZoom = true;
    // The method names refer to the weapon's mesh: ShowWp leaves the scope and HideWp enters it.
    if (bSight)
      ShowWp();
    else
      HideWp();
  }
}

void PlayUI::clipButton() {
  if (currentGun() == kGrenadeInHand) {
    notYetInGame("the grenade offer");
    return;
  }
  WeaponR* w = currentWeaponRecord();
  if (!w) return;
  int bought = Shop::Buy(kMagazinesPerPurchase, w->clipPrice, true);
  // Buy returns the number bought; at 0 neither the record nor the weapon in hand is touched.
  if (bought == 0) return;
  // The sum stops at the largest int instead of wrapping to a negative count, which would count as
  // an empty stock.
  w->setClips(engine::mathf::saturatingAdd(w->clips, bought), false);
  if (WeaponBehavior* held = heldWeapon()) held->SetAmmo();
  updatePlayData();
}

void PlayUI::medicalButton() {
  PropManagerR* props = GameR::propManager.get();
  PropR* medical = props ? props->medical : nullptr;
  PlayerR* p = player();
  if (!medical || !p) return;
  if (medical->count <= 0) {
    notYetInGame("the medical offer");
    updatePlayData();
    return;
  }
  // At full health the kit is kept, so none is wasted.
  if (p->blood >= kFullHealth) {
    notYetInGame("the medical offer");
    return;
  }
  // A kit gives 40 points up to the limit: 30 becomes 70, while 70 becomes 100 and not 110.
  p->blood = std::min(p->blood + kMedicalHeal, kFullHealth);
  medical->setCount(medical->count - 1, false);
  // The medkit has its own sound, so the button's click is suppressed.
  BtnClick::enableClick = false;
  if (QDT* messages = QDT::qdt.get()) messages->ShowAddBlood();
  if (auto* sounds = GameSoundResPlayR::gameSoundResPlayR.get()) sounds->DrinkMedkitSound();
  updatePlayData();
}

void PlayUI::decoyButton() {
  PropManagerR* props = GameR::propManager.get();
  PropR* decoy = props ? props->decoy : nullptr;
  if (!decoy) return;
  // With none left, a press only buys five; throwing one takes another press.
  if (decoy->count <= 0) {
    int bought = Shop::Buy(kDecoysPerPurchase, decoy->getPrice(), true);
    if (bought == 0) return;
    decoy->setCount(engine::mathf::saturatingAdd(decoy->count, bought), false);
    updatePlayData();
    return;
  }
  float now = engine::Time::time();
  // This is the test update() uses for the cooling picture, so a press is refused for as long as
  // that picture is due.
  if (eggCoolTime >= now - eggStartCoolTime) {
    if (ShowMessage* toast = ShowMessage::msg.get()) toast->showMsg(GameStringR::eCooling);
    return;
  }
  // The cool-down starts before the remaining checks, but the stock is lowered only after a copy
  // exists. A press that stops in between starts the cooling and costs no decoy.
  eggStartCoolTime = now;
  if (Egg::bHasEgg) return;
  engine::GameObject* thrower = nullptr;
  if (PlayerR* p = player()) thrower = p->playerController.get();
  // Only the character-controller rig names the throwing point; the live rig throws from the
  // player object.
  if (!thrower) thrower = engine::World::get().findWithTag("Player");
  engine::GameObject* original = decoy->pref.get();
  if (!thrower || !original) {
    engine::log::warning("PlayUI: no decoy object or thrower in this scene");
    return;
  }
  engine::Transform& from = thrower->transform();
  // Only the heading is kept: a thrower turned to (20, 90, 5) gives (0, 90, 0), so the decoy
  // leaves level even when the thrower is tilted.
  glm::quat yaw = engine::mathf::euler(0, from.eulerAngles().y, 0);
  engine::GameObject* copy = engine::World::get().instantiate(*original, nullptr, false);
  if (!copy) return;
  copy->setActive(true);
  copy->transform().setPosition(from.position());
  copy->transform().setRotation(yaw);
  // The push goes along the copy's own forward direction, so the rotation has to be set before
  // this point.
  if (auto* body = copy->get<engine::Rigidbody>())
    body->addForce(copy->transform().forward() * kDecoyThrowForce);
  decoy->setCount(decoy->count - 1, false);
  Egg::liveTime = kDecoyLife;
  updatePlayData();
}

PlayerWeapons* PlayUI::playerWeapons() {
  // The rig may come later in the scene than the HUD.
  findWeaponHolder();
  engine::GameObject* holder = weaponObj.get();
  return holder ? holder->getInChildren<PlayerWeapons>(true) : nullptr;
}

// Goes by what the rig holds, not by the player's selected gun. The result is null while the rig
// or its weapon is absent, and callers then skip their step.
WeaponBehavior* PlayUI::heldWeapon() {
  PlayerWeapons* weapons = playerWeapons();
  return weapons ? weapons->behaviorAt(weapons->currentWeapon) : nullptr;
}

// The two arguments go together: a scoped view hides the weapon's mesh, and the unscoped one shows
// it.
void PlayUI::setHeldZoom(float fov, bool meshVisible) {
  WeaponBehavior* held = heldWeapon();
  if (!held) return;
  held->zoomFOV = fov;
  setActive(held->weaponMesh, meshVisible);
}

void PlayUI::setScopeVisible(bool visible) {
  setActiveOf(cameraFovS, visible);
  setActive(slight, visible);
}

void PlayUI::HideWp() {
  if (bSight) return;
  WeaponManagerR* weapons = GameR::weaponManager.get();
  // Only a sniper weapon has a scope; with any other gun nothing changes.
  if (!weapons || !weapons->isSniper(currentGun())) return;
  setScopeVisible(true);
  bSight = true;
  setHeldZoom(scopedFov(cameraFovS), false);
}

void PlayUI::ShowWp() {
  // A return still pending from the last shot must be stopped first, or it would raise the scope
  // again over the weapon just chosen.
  engine::stop(*this, "ScopeDrop");
  engine::stop(*this, "ScopeReturn");
  setScopeVisible(false);
  bSight = false;
  setHeldZoom(kUnscopedFov, true);
  // The stopped scopeReturn can no longer clear this flag, and left set it would block the zoom
  // button.
  bShooting = false;
}

void PlayUI::ShowWpFromSniper() {
  // A shot without the scope needs no handling. For a scoped one with FRATES at 1.5, the scope
  // goes down after 0.01 seconds and comes back 1.5 seconds after the shot, and bShooting holds
  // off the zoom button in between.
  if (!bSight) return;
  bShooting = true;
  engine::start(*this, "ScopeDrop", scopeDrop());
  engine::start(*this, "ScopeReturn", scopeReturn());
}

engine::Routine PlayUI::scopeDrop() {
  co_await engine::wait::seconds(kScopeDropSeconds);
  setScopeVisible(false);
  bSight = false;
  setHeldZoom(kUnscopedFov, true);
}

engine::Routine PlayUI::scopeReturn() {
  // The weapon is read before the wait, so the pause is that of the gun that fired.
  WeaponR* w = currentWeaponRecord();
  co_await engine::wait::seconds(w ? w->FRATES : 0);
  // No sniper test is repeated: the routine starts only from an open scope, and ShowWp stops it.
  setScopeVisible(true);
  bSight = true;
  setHeldZoom(scopedFov(cameraFovS), false);
  bShooting = false;
}

void PlayUI::DoCameraFovS() {
  // Applies a new slider position to the held weapon at once; mesh and scope picture are left as
  // they are.
  if (WeaponBehavior* held = heldWeapon()) held->zoomFOV = scopedFov(cameraFovS);
}

void PlayUI::SwitchWp(int gun) {
  // Follows the order of the grenade button: the scope comes down while the old weapon is held,
  // then the tables change, then the rig.
  ShowWp();
  if (WeaponManagerR* weapons = GameR::weaponManager.get()) weapons->EquipeGun(gun);
  if (PlayerR* p = player()) p->setCurSelectedGun(gun);
  if (PlayerWeapons* weapons = playerWeapons()) weapons->SelectWeapon(gun + 1);
}

void PlayUI::SelectWp() {
  // Brings the rig in line with the player's record, which stays unchanged.
  if (PlayerWeapons* weapons = playerWeapons()) weapons->SelectWeapon(currentGun() + 1);
}

void PlayUI::SwitchWP() {
  BtnClick::enableClick = false;
  ShowWp();
  WeaponManagerR* table = GameR::weaponManager.get();
  if (!table) return;
  int mainGun = table->getCurSelectedMainGun();
  int subGun = table->getCurSelectedSubGun();
  int gun = currentGun();
  // Both the main weapon and the grenade lead to the secondary one, and anything else leads to the
  // main one. With main 7 and secondary 2, gun 7 gives 2 and gun 2 gives 7.
  int next = (gun == kGrenadeInHand || gun == mainGun) ? subGun : mainGun;
  table->EquipeGun(next);
  if (PlayerWeapons* weapons = playerWeapons()) weapons->SelectWeapon(next + 1);
  engine::log::info("PlayUI: secondary " + num(subGun) + ", main " + num(mainGun));
  updatePlayData();
}

void PlayUI::UpdateClips() {
  WeaponR* w = currentWeaponRecord();
  WeaponBehavior* held = heldWeapon();
  // Hands the record's clips to the weapon in the rig, and needs both to be there.
  if (w && held) held->setAmmo(w->clips);
}

void PlayUI::StartShowTime() {
  // A countdown still running under this name is ended first, so that two of them do not both
  // report the end of the mission.
  engine::stop(*this, "ShowTime");
  engine::start(*this, "ShowTime", showTime());
}

engine::Routine PlayUI::showTime() {
  int c = 1;
  // The mission managers start the timer before the game manager clears the previous
  // mission's win, so a win counts only once this mission has been seen without one. A loss
  // is not read from the game over flag: a revive keeps it set while the mission goes on.
  bool running = false;
  // c starts at 1 merely to enter the loop, and keeps that value until a timed mode's clock has
  // been read.
  while (c >= 0) {
    GameManagerR* manager = GameR::gameManager.get();
    bool won = manager && manager->bGameOver && manager->bWin;
    if (!won) running = true;
    // The mission has ended (won, lost or timed out); a revive starts the timer again.
    if (running && (won || OverUI::missionEnded())) co_return;
    float limit = 0;
    float start = 0;
    // Behind a dialog the loop goes on polling without touching the label, so the countdown picks
    // up by itself when play resumes.
    if (running && GameR::gameState == GameState::GAMEPLAY && timedModeClock(limit, start)) {
      // A changed start time marks a new mission. The separate flag covers the first one, whose
      // start could equal the field's initial value.
      if (!m_timerStartSeen || start != m_timerStart) {
        // A new mission: the time its predecessor spent in dialogs is not its own.
        m_timerStart = start;
        m_timerStartSeen = true;
        frozenTime = 0;
      }
      // With limit 120, start 10, 15 seconds in dialogs and the clock at 75, the time played is 75
      // - 10 - 15 = 50 and 70 is shown.
      float played = engine::Time::time() - start - frozenTime;
      // The fraction is cut off, so 0.9 seconds left already count as 0 and end the mission.
      c = static_cast<int>(limit - played);
      setText(leftTime, num(c));
      if (c <= 0) {
        engine::log::info("PlayUI: the mission's time is up");
        // The loss is recorded before the end sequence is called, so that code reading the flags
        // from there finds a lost mission.
        if (manager) {
          manager->bGameOver = true;
          manager->bWin = false;
        }
        if (OverUI* over = OverUI::overUIScript.get()) over->ShowGameOver(1);
        co_return;
      }
    }
    co_await engine::wait::seconds(1);
  }
}

void PlayUI::SetRecoWp() {}

void PlayUI::ShowTjWeapon() {}

void PlayUI::ShowRecoWp(bool bShow) {
  engine::GameObject* root = playUI.get();
  if (!root) return;
  if (engine::GameObject* button = root->findChild("rightbottom/WpBtn")) button->setActive(bShow);
  if (!bShow) return;
  // The weapon object's name is its index, "_" and the gun's name.
  std::string objectName = PlayerWeapons::weaponName(recoGun + 1);
  // A name such as "3_Gun" yields "Gun". If there is no "_", find gives npos, npos + 1 wraps to 0
  // and the whole name is used.
  std::string gunName = objectName.substr(objectName.find('_') + 1);
  if (engine::GameObject* sprite = root->findChild("rightbottom/WpBtn/" + gunName))
    sprite->setActive(true);
}

void PlayUI::ShowRecoWpSprite(bool bShow) {
  ShowRecoWp(bShow);
}

void PlayUI::UnlockWeaponCallback() {}

void PlayUI::ShowWpDeleay() {}

void PlayUI::PlayBloodFlash(int degrees) {
  auto* tween = bloodTweenAlpha.get();
  if (tween) {
    engine::GameObject* flash = tween->gameObject();
    flash->setActive(true);
    glm::vec3 e = flash->transform().localEulerAngles();
    // Only the turn around z is replaced; the picture keeps its other two angles.
    flash->transform().setLocalEulerAngles({e.x, e.y, static_cast<float>(degrees)});
    // Rewinding lets a second hit restart a flash that is still running.
    tween->resetToBeginning();
    tween->playForward();
  }
  // Runs even without a flash picture, so the health figures follow the hit in either case.
  updatePlayData();
}
