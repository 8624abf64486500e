/*
 * Opens, serves and closes the pause dialog, with GameR::gameState deciding which clicks count.
 * ShowQPause sets PAUSE and stops time; from then on the click router hands each button to
 * PauseBtnResponse through the static reference. Slider callbacks change the live values in GameR,
 * and "Resume" passes them to the GameR setters before the HUD takes over again. "Exit" runs
 * through an advertisement's continuation into exitToMenu, which starts a scene load that is held
 * back until CompleteSlider releases it. onDrawPass and CompleteSlider share m_completing for that
 * last step.
 */
#include "ui/ingame/pause_ui.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/load_op.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/tween.h"
#include "game/state/audio_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/fire_btn_click.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/scene_load_progress.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/wp_recommend2.h"

engine::Ref<PauseUI> PauseUI::pauseUIScript;

namespace {

// OverUI holds the same package name in a constant of its own, so a change has to be made in both.
constexpr const char* kPromotedPackage = "com.varnex.ettarsquad";

using uiHelpers::setActive;
using uiHelpers::setText;

} // namespace

void PauseUI::resetStatics() {
  pauseUIScript.reset();
}

void PauseUI::route() {
  // The handler looks the dialog up at the moment of the click, so it outlives any one scene and
  // does nothing while no dialog exists.
  BtnClick::setScreenHandler(GameState::PAUSE, [] {
    if (PauseUI* pause = pauseUIScript.get()) pause->PauseBtnResponse();
  });
}

void PauseUI::describe(engine::ClassBuilder<PauseUI>& c) {
  c.field("qPause", &PauseUI::qPause)
      .field("pauseUi", &PauseUI::pauseUi)
      .field("pauseObj", &PauseUI::pauseObj)
      .field("ts", &PauseUI::ts)
      .field("sensitivity", &PauseUI::sensitivity)
      .field("smoothSpeedSlider", &PauseUI::smoothSpeedSlider)
      .field("sensitivityValue", &PauseUI::sensitivityValue)
      .field("smoothSpeedLabel", &PauseUI::smoothSpeedLabel)
      .field("AutoFire", &PauseUI::AutoFire)
      .field("wpRecommend2", &PauseUI::wpRecommend2)
      .field("slider", &PauseUI::slider)
      .method("ShowQPause", &PauseUI::ShowQPause)
      .method("PauseBtnResponse", &PauseUI::PauseBtnResponse)
      .method("SensitivityChange", &PauseUI::SensitivityChange)
      .method("SmoothSpeedChange", &PauseUI::SmoothSpeedChange)
      .method("CompleteSlider", &PauseUI::CompleteSlider)
      .method("MoreGames", &PauseUI::MoreGames);
}

void PauseUI::start() {
  pauseUIScript = this;
  setActive(qPause, false);
}

void PauseUI::onDestroy() {
  // A newer dialog may have registered itself already; only the registered one clears the
  // reference.
  if (pauseUIScript.get() == this) pauseUIScript.reset();
}

void PauseUI::ShowQPause() {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayMenu();
  AdsManager::ShowBanner();
  // Rewound before playing, so that a second opening shows the whole animation again.
  if (engine::Tween* tween = ts.get()) {
    tween->resetToBeginning();
    tween->playForward();
  }
  GameR::gameState = GameState::PAUSE;
  // Placing the sliders runs their change bindings; the tuned values must not move by it.
  m_opening = true;
  // A sensitivity of 1.0 puts the knob at 1.0 * 0.5 - 0.01 = 0.49, and valueOf(0.49) gives 1.0
  // back.
  if (engine::Slider* s = sensitivity.get()) s->setValue(sliderOf(GameR::sensitivityValue));
  if (engine::Slider* s = smoothSpeedSlider.get()) s->setValue(sliderOf(GameR::smoothSpeed));
  m_opening = false;
  // The labels are written here because the slider callbacks, which otherwise write them, return
  // early while m_opening is set.
  setText(sensitivityValue, engine::text::formatFloat(GameR::sensitivityValue));
  setText(smoothSpeedLabel, engine::text::formatFloat(GameR::smoothSpeed));
  setActive(qPause, true);
  setActive(pauseUi, false);
  setActive(pauseObj, true);
  if (engine::ProgressBar* bar = slider.get()) bar->gameObject()->setActive(false);
  setActive(AutoFire, GameR::IsAutoFire());
  engine::Time::setTimeScale(0);
}

void PauseUI::SensitivityChange() {
  engine::Slider* s = sensitivity.get();
  if (m_opening || !s) return;
  // With the knob at its lower end the value is still (0 + 0.01) * 2 = 0.02, so looking around
  // does not stop altogether.
  GameR::sensitivityValue = valueOf(s->value());
  setText(sensitivityValue, engine::text::formatFixed(GameR::sensitivityValue, 2));
}

void PauseUI::SmoothSpeedChange() {
  engine::Slider* s = smoothSpeedSlider.get();
  if (m_opening || !s) return;
  GameR::smoothSpeed = valueOf(s->value());
  setText(smoothSpeedLabel, engine::text::formatFixed(GameR::smoothSpeed, 2));
}

void PauseUI::PauseBtnResponse() {
  // Once the menu is loading, clicks are dropped; a late "Resume" would otherwise put the state
  // back to GAMEPLAY during the load.
  if (GameR::gameState == GameState::PROGRESS) return;
  const std::string& name = BtnClick::btnname;
  if (name == "Resume") {
    AdsManager::HideBanner();
    engine::Time::setTimeScale(1);
    setActive(qPause, false);
    GameR::SetSensitivityValue(GameR::sensitivityValue);
    GameR::SetSmoothSpeed(GameR::smoothSpeed);
    // ShowPlay(true) sets GAMEPLAY itself. Without a HUD the state is set by hand, or the game
    // would stay in PAUSE with its time running.
    if (PlayUI* hud = PlayUI::playUIScript.get())
      hud->ShowPlay(true);
    else
      GameR::gameState = GameState::GAMEPLAY;
  } else if (name == "AutoFire") {
    bool on = !GameR::IsAutoFire();
    GameR::set_IsAutoFire(on);
    setActive(AutoFire, on);
    // FireBtnClick has a flag of its own, which must change together with the stored setting.
    FireBtnClick::IsAutoFire = on;
  } else if (name == "Exit") {
    // Time runs again before the advertisement and the load, because no later step of the exit
    // restores it and the menu would start frozen.
    engine::Time::setTimeScale(1);
    // The continuation may come after the dialog is destroyed, so it holds a reference it can test
    // instead of a bare pointer.
    engine::Ref<PauseUI> self(this);
    AdsManager::ShowFullAds(
        [self] {
          if (PauseUI* pause = self.get()) pause->exitToMenu();
        },
        false);
  } else if (name == "GetFreeCoins") {
    AdsManager::ShowRewardAds(-1, "Default");
  } else if (name == "WpReco") {
    WpRecommend2::openOffer(wpRecommend2);
  } else if (name == "More") {
    ZnSDK::SDKMgr::MoreGame();
  } else if (name == "Game1") {
    GameManager::OpenDownload(kPromotedPackage);
  }
}

void PauseUI::exitToMenu() {
  // A second continuation (the exit pressed again before the first load) starts no second
  // load: the menu scene is on its way.
  if (GameR::gameState == GameState::PROGRESS) return;
  AdsManager::ShowBanner();
  engine::start(*this, "LoadMenu", loadMenu());
  // This state is what turns away both further button clicks and a second exitToMenu.
  GameR::gameState = GameState::PROGRESS;
  if (engine::ProgressBar* bar = slider.get()) bar->gameObject()->setActive(true);
  if (GameR::gameManager) GameR::gameManager->AddYDCount();
}

engine::Routine PauseUI::loadMenu() {
  GameR::async = engine::World::get().loadSceneAsync(LScene);
  // The local pointer keeps the operation alive across the wait, even if GameR::async is replaced
  // meanwhile.
  std::shared_ptr<engine::LoadOp> op = GameR::async;
  if (!op) co_return;
  // Activation is switched off before waiting, so the menu cannot replace this scene before the
  // progress bar has had its run.
  op->setAllowActivation(false);
  co_await engine::wait::until(op);
}

void PauseUI::onDrawPass() {
  sceneLoadProgress::follow(*this, slider.get(), m_completing);
}

void PauseUI::CompleteSlider() {
  sceneLoadProgress::complete(m_completing);
}

void PauseUI::MoreGames() {
  // In a mission the panel never offers to quit the app.
  if (auto* selfAds = ZnSDK::SelfAds::SelfAdsMgr::Instance())
    selfAds->ShowMoreSelfAd(false, std::nullopt, 10.0f);
}
