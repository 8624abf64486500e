/*
 * Opens the settings dialog over whatever state was current and puts that state back on "OK".
 * ShowSetting fills the widgets from GameR, and SettingBtnResponse acts on the button named in
 * BtnClick::btnname. The sound switch takes effect at the press, while the slider is read when
 * "OK" is pressed.
 */
#include "ui/menus/armory/setting_ui.h"

#include "engine/widgets/slider.h"
#include "engine/widgets/tween_kinds.h"
#include "game/state/game_r.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/ui_helpers.h"

engine::Ref<SettingUI> SettingUI::settingUIScript;

void SettingUI::resetStatics() {
  settingUIScript.reset();
}

void SettingUI::describe(engine::ClassBuilder<SettingUI>& c) {
  c.field("settingUI", &SettingUI::settingUI)
      .field("soundOn", &SettingUI::soundOn)
      .field("soundOff", &SettingUI::soundOff)
      .field("sensitivity", &SettingUI::sensitivity)
      .field("ts", &SettingUI::ts)
      .method("SettingBtnResponse", &SettingUI::SettingBtnResponse);
}

void SettingUI::awake() {
  settingUIScript = this;
  uiHelpers::setActive(settingUI, false);
}

void SettingUI::onDestroy() {
  // A newer instance may already have registered itself in awake, so the static is cleared only if
  // it still points here.
  if (settingUIScript.get() == this) settingUIScript.reset();
}

void SettingUI::ShowSetting() {
  if (engine::TweenScale* tween = ts.get()) {
    tween->resetToBeginning();
    tween->playForward();
  }
  // Must be read before gameState is overwritten below, because "OK" returns to it.
  preState = GameR::gameState;
  uiHelpers::setActive(settingUI, true);
  GameR::gameState = GameState::SETTING;
  // The slider sits 0.01 below the sensitivity and "OK" adds it back: 0.50 is shown as 0.49 and
  // stored as 0.50 again.
  if (engine::Slider* s = sensitivity.get()) s->setValue(GameR::sensitivityValue - 0.01f);
  uiHelpers::setActive(soundOn, GameR::bSound);
  uiHelpers::setActive(soundOff, !GameR::bSound);
}

void SettingUI::SettingBtnResponse() {
  const std::string& name = BtnClick::btnname;
  // The button's name tells the state being left, so "MOff" turns the sound on.
  if (name == "MOff") {
    uiHelpers::setActive(soundOn, true);
    uiHelpers::setActive(soundOff, false);
    GameR::bSound = true;
  } else if (name == "MOn") {
    uiHelpers::setActive(soundOff, true);
    uiHelpers::setActive(soundOn, false);
    GameR::bSound = false;
  } else if (name == "OK") {
    if (engine::Slider* s = sensitivity.get()) GameR::SetSensitivityValue(s->value() + 0.01f);
    uiHelpers::setActive(settingUI, false);
    GameR::gameState = preState;
  }
}
