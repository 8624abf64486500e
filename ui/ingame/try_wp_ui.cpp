/*
 * Lends the player a random weapon they do not own in return for a rewarded advertisement. `Show`
 * picks the weapon, opens the panel and stops time; the reward action leads to `grant`, which
 * saves the present selections in statics, equips the weapon and hides the dialog. `ResetWp` later
 * reads those statics to undo the loan. The result screen's variant reuses all of this with its
 * own static and without switching weapons at once.
 */
#include "ui/ingame/try_wp_ui.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/state/game_r.h"
#include "game/state/player_prefs.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "sdk/core/sdk_mgr.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/ui_helpers.h"

using Persist::PlayerPrefs;

engine::Ref<TryWpUI> TryWpUI::Instance;
// Zero would pass for a weapon index in `ResetWp`; `resetStatics` puts in the -1 that means none.
int TryWpUI::preSelectedWp{};
int TryWpUI::preSubWp{};
int TryWpUI::preMainWp{};
engine::Ref<TryWpUIOver> TryWpUIOver::Instance2;

namespace {

constexpr const char* kTimeOutTips = "Ad Load Failed, Please Try Again Later!";

WeaponR* weapon(int index) {
  WeaponManagerR* weapons = GameR::weaponManager.get();
  return weapons ? weapons->GetWeapon(index) : nullptr;
}

// An index without a weapon also counts as not owned, so `Show` tests for the weapon separately.
bool owned(int index) {
  WeaponR* w = weapon(index);
  return w && w->Active();
}

void bind(engine::GameObject* panel, const char* path, std::function<void()> action) {
  engine::GameObject* o = panel ? panel->findChild(path) : nullptr;
  auto* button = o ? o->get<engine::UiButton>() : nullptr;
  if (!button) {
    engine::log::warning(std::string("TryWp: no button \"") + path + "\"");
    return;
  }
  // `Show` binds again at every opening. Without the removal, one click after the third opening
  // would run the action three times.
  button->onClick.removeAllListeners();
  button->onClick.addListener(std::move(action));
}

} // namespace

void TryWpUI::resetStatics() {
  Instance.reset();
  preSelectedWp = -1;
  preSubWp = -1;
  preMainWp = -1;
}

void TryWpUI::describe(engine::ClassBuilder<TryWpUI>& c) {
  c.field("TryWpUIPanel", &TryWpUI::TryWpUIPanel)
      .field("ImgWps", &TryWpUI::ImgWps)
      .field("BtnClose", &TryWpUI::BtnClose)
      .field("WpName", &TryWpUI::WpName)
      .field("IsSwitchWp", &TryWpUI::IsSwitchWp)
      .method("BtnCloseClick", &TryWpUI::BtnCloseClick)
      .method("BtnTryWpOnceClick", &TryWpUI::BtnTryWpOnceClick)
      .method("Hide", &TryWpUI::Hide);
}

void TryWpUI::awake() {
  Instance = this;
}

void TryWpUI::onDestroy() {
  if (Instance.get() == this) Instance.reset();
}

// Every refusal comes before the panel is touched, so a false result leaves panel, HUD and time
// scale as they were.
bool TryWpUI::Show(bool firstNotOpen) {
  // The stored key makes this refusal happen once: the first such call finds -1, writes 1 and
  // declines, and the next one goes on to offer a weapon.
  if (firstNotOpen && IsSwitchWp && PlayerPrefs::GetInt(kFirstPlayKey, -1) == -1) {
    PlayerPrefs::SetInt(kFirstPlayKey, 1);
    PlayerPrefs::Flush();
    engine::log::info("TryWp: First Play");
    return false;
  }
  std::vector<int> candidates;
  for (int i = 0; i < kWeapons; ++i)
    if (weapon(i) && !owned(i)) candidates.push_back(i);
  if (candidates.empty()) {
    engine::log::info("TryWp: All Weapons Active");
    return false;
  }
  // The result indexes `candidates`, so it has to stay below the size; the empty list was turned
  // away above.
  int r = engine::sharedRandom().range(0, static_cast<int>(candidates.size()));
  const std::string& name = weapon(candidates[static_cast<size_t>(r)])->name;
  engine::log::info("TryWp: Weapon Range: " + engine::text::formatInt(r) + ", " + name);
  rWeaponIndex = -1;
  // Searches by name from index 0, so of two weapons with the same name the lower index is
  // offered. The loop ends at the first index that has no weapon.
  for (int i = 0; weapon(i); ++i)
    if (weapon(i)->name == name) {
      rWeaponIndex = i;
      break;
    }
  engine::GameObject* pictures = ImgWps.get();
  int pictureCount = pictures ? static_cast<int>(pictures->children().size()) : 0;
  // Index and picture position must match: with 20 pictures, index 20 is refused. A missing
  // `ImgWps` counts as 0 pictures and is refused here too, which is why `pictures` is used below
  // without a test.
  if (rWeaponIndex == -1 || rWeaponIndex >= pictureCount) {
    engine::log::info("TryWp: Try WeaponIndex Error");
    return false;
  }
  uiHelpers::setActive(TryWpUIPanel, true);
  for (engine::GameObject* picture : pictures->children()) picture->setActive(false);
  pictures->children()[static_cast<size_t>(rWeaponIndex)]->setActive(true);
  engine::log::info("TryWp: Try WeaponIndex: " + engine::text::formatInt(rWeaponIndex));
  if (engine::UiText* text = WpName.get()) text->setText(name);
  // The listeners hold this reference instead of `this`, so a click that comes after the dialog is
  // destroyed finds null and does nothing.
  engine::Ref<TryWpUI> self(this);
  bind(TryWpUIPanel.get(), "ImgBg/BtnClose", [self] {
    if (TryWpUI* dialog = self.get()) dialog->BtnCloseClick();
  });
  bind(TryWpUIPanel.get(), "ImgBg/BtnTryOnce", [self] {
    if (TryWpUI* dialog = self.get()) dialog->BtnTryWpOnceClick();
  });
  if (PlayUI* hud = PlayUI::playUIScript.get()) hud->ShowPlay(false);
  // `Hide` is what starts time again, so every way of closing the dialog has to go through it.
  engine::Time::setTimeScale(0);
  return true;
}

void TryWpUI::BtnCloseClick() {
  // Only the dialog opened during play hands back to the HUD; on the result screen closing just
  // hides the panel.
  if (IsSwitchWp) {
    if (PlayUI* hud = PlayUI::playUIScript.get())
      hud->ShowPlay(true);
    else
      GameR::gameState = GameState::GAMEPLAY;
  }
  Hide();
}

void TryWpUI::BtnTryWpOnceClick() {
  // The dialog stays open until the advertisement pays.
  ZnSDK::SDKMgr::Instance()->ShowReward(trialGrant(), IsSwitchWp ? "Play" : "Over", false,
                                        kTimeOutTips);
}

std::function<void()> TryWpUI::trialGrant() {
  engine::Ref<TryWpUI> self(this);
  return [self] {
    if (TryWpUI* dialog = self.get())
      dialog->grant();
    else
      engine::log::warning("TryWp: the trial's dialog is gone; nothing granted");
  };
}

void TryWpUI::grant() {
  WeaponManagerR* weapons = GameR::weaponManager.get();
  if (rWeaponIndex != -1 && weapons) {
    // Read before `EquipeGun` changes the selection; read afterwards, they could name the trial
    // weapon itself and `ResetWp` would have nothing to go back to.
    preSelectedWp = weapons->getCurSelectedGun();
    preSubWp = weapons->getCurSelectedSubGun();
    preMainWp = weapons->getCurSelectedMainGun();
    weapons->EquipeGun(rWeaponIndex);
    if (IsSwitchWp) {
      SwitchWp(rWeaponIndex);
      if (PlayUI* hud = PlayUI::playUIScript.get()) hud->ShowPlay(true);
    }
  }
  // Also runs when nothing could be equipped, so the game is not left standing still behind an
  // open panel.
  Hide();
}

void TryWpUI::Hide() {
  // Sets normal speed outright; a different time scale from before the dialog is not restored.
  engine::Time::setTimeScale(1);
  uiHelpers::setActive(TryWpUIPanel, false);
}

void TryWpUI::SwitchWp(int index) {
  PlayUI* hud = PlayUI::playUIScript.get();
  if (!hud) return;
  hud->SwitchWp(index);
  hud->updatePlayData();
}

// Judges each slot by itself. If trial weapon 9 replaced main gun 4, slot main goes back to 4,
// while an owned sub gun stays. If the player has come to own weapon 9 meanwhile, it stays
// selected.
void TryWpUI::ResetWp() {
  WeaponManagerR* weapons = GameR::weaponManager.get();
  PlayerR* p = uiHelpers::player();
  if (weapons && p) {
    // All three are read before the first write, so restoring one slot cannot influence the tests
    // of the others.
    int sub = weapons->getCurSelectedSubGun();
    int main = weapons->getCurSelectedMainGun();
    int current = weapons->getCurSelectedGun();
    if (!owned(sub) && preSubWp >= 0) p->setCurSelectedSubGun(preSubWp);
    if (!owned(main) && preMainWp >= 0) p->setCurSelectedMainGun(preMainWp);
    if (!owned(current) && preSelectedWp >= 0) p->setCurSelectedGun(preSelectedWp);
  }
  // Cleared even when nothing was restored: saved selections serve one call, and a second call
  // changes nothing.
  preSelectedWp = -1;
  preSubWp = -1;
  preMainWp = -1;
}

void TryWpUIOver::resetStatics() {
  Instance2.reset();
}

namespace {

// A field of the trial as a field of the result screen's trial.
template <class F> F TryWpUIOver::*overField(F TryWpUI::*member) {
  // `&TryWpUIOver::ImgWps` would still have the type of a pointer to a member of `TryWpUI`,
  // because the field is inherited; the cast gives it the derived class's type.
  return static_cast<F TryWpUIOver::*>(member);
}

} // namespace

// `IsSwitchWp` is not among these fields; `awake` fixes it to false.
void TryWpUIOver::describe(engine::ClassBuilder<TryWpUIOver>& c) {
  c.field("TryWpUIPanel", overField(&TryWpUI::TryWpUIPanel))
      .field("ImgWps", overField(&TryWpUI::ImgWps))
      .field("BtnClose", overField(&TryWpUI::BtnClose))
      .field("WpName", overField(&TryWpUI::WpName));
}

// Does not call the base `awake`, so `TryWpUI::Instance` is never pointed at this variant.
void TryWpUIOver::awake() {
  uiHelpers::setActive(BtnClose, false);
  Instance2 = this;
  IsSwitchWp = false;
}

void TryWpUIOver::onDestroy() {
  if (Instance2.get() == this) Instance2.reset();
}
