/*
 * Runs a dialog that offers one weapon at a time, to be bought with coins, earned or tried through
 * rewarded ads, or, for grenades, taken free. Open leads to Show, which remembers the game state
 * underneath, fills the dialog through ShowWeapon and UpdateData and then sets the state to
 * WPRECOMMEND. Clicks arrive through the routed handler, while ad payouts arrive later through
 * TryGun and Reward. Closing goes through Show(false), which puts the remembered state back. These
 * steps share curGun, which must still name the displayed gun when its picture is hidden.
 */
#include "ui/menus/wp_recommend.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/tween.h"
#include "game/state/audio_manager.h"
#include "game/state/game_r.h"
#include "game/state/guns.h"
#include "game/state/player_prefs.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/pause_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/guide_play.h"
#include "ui/menus/panel_all.h"
#include "ui/menus/string_zn.h"
#include "ui/menus/wp_recommend2.h"

using Persist::PlayerPrefs;

engine::Ref<WpRecommend> WpRecommend::wpRecommendScript;
int WpRecommend::preMainGun{};
int WpRecommend::preSubGun{};

namespace {

constexpr int kNull = static_cast<int>(GUNS::NULL_);
constexpr int kBomb = static_cast<int>(GUNS::BOMB);
constexpr int kLockable = 23;
constexpr int kFreeGrenades = 3;
constexpr int kGunButtons = 10;

WeaponManagerR* table() {
  return GameR::weaponManager.get();
}

// Null when there is no weapon table, so a caller that holds a weapon may use table() unchecked.
WeaponR* weapon(int gun) {
  WeaponManagerR* weapons = table();
  return weapons ? weapons->GetWeapon(gun) : nullptr;
}

// Build index 0 counts as the menu and any other scene as a map, where a gun goes to the HUD
// instead of the weapon table.
bool inMapScene() {
  return engine::World::get().activeScene().buildIndex != 0;
}

void setChild(engine::GameObject* root, const char* path, bool active) {
  if (engine::GameObject* o = root ? root->findChild(path) : nullptr) o->setActive(active);
}

void setChildText(engine::GameObject* root, const char* path, const std::string& text) {
  engine::GameObject* o = root ? root->findChild(path) : nullptr;
  if (auto* label = o ? o->get<engine::Label>() : nullptr) label->setText(text);
}

engine::Ref<engine::Label> labelAt(engine::GameObject* root, const char* path) {
  engine::GameObject* o = root ? root->findChild(path) : nullptr;
  return o ? o->get<engine::Label>() : nullptr;
}

// The card of the panel a dialog opened over; null over any other state.
WpRecommend2* panelCard(GameState state) {
  if (state == GameState::PAUSE)
    if (PauseUI* pause = PauseUI::pauseUIScript.get()) return WpRecommend2::of(pause->wpRecommend2);
  if (state == GameState::QGAMEOVER)
    if (OverUI* over = OverUI::overUIScript.get()) return WpRecommend2::of(over->wpRecommend2);
  return nullptr;
}

} // namespace

void WpRecommend::resetStatics() {
  wpRecommendScript.reset();
  preMainGun = kNull;
  preSubGun = kNull;
}

void WpRecommend::route() {
  // The dialog is looked up at each click, so the row can outlive it: once the static is empty, a
  // click does nothing.
  BtnClick::setScreenHandler(GameState::WPRECOMMEND, [] {
    if (WpRecommend* dialog = wpRecommendScript.get()) dialog->WpRecommendBtnResponse();
  });
}

void WpRecommend::describe(engine::ClassBuilder<WpRecommend>& c) {
  c.method("WpRecommendBtnResponse", &WpRecommend::WpRecommendBtnResponse)
      .method("TryGun", &WpRecommend::TryGun)
      .method("Reward", &WpRecommend::Reward);
}

// Null for a gun without a picture here, and ShowWeapon then stops early. The looks are static, so
// the returned pointers stay valid.
const WpRecommend::Look* WpRecommend::lookOf(int gun) {
  static constexpr Look kP90{"front/P90", 0, 1}, kSL8G{"front/SL8G", 3, 3},
      kWA2000{"front/WA2000", 0, 0}, kM249{"front/M249", 0, 1}, kAS50{"front/AS50", 0, 0},
      kAK47{"front/AK47", 3, 3}, kAWP{"front/AWP", 1, 1}, kM16{"front/M16", 3, 3},
      kBombLook{"front/Bomb", 1, 1};
  switch (static_cast<GUNS>(gun)) {
  case GUNS::P90:
    return &kP90;
  case GUNS::SL8G:
    return &kSL8G;
  case GUNS::WA2000:
    return &kWA2000;
  case GUNS::M249:
    return &kM249;
  case GUNS::AS50:
    return &kAS50;
  case GUNS::AK47:
    return &kAK47;
  case GUNS::AWP:
    return &kAWP;
  case GUNS::M16:
    return &kM16;
  case GUNS::BOMB:
    return &kBombLook;
  default:
    return nullptr;
  }
}

// Zero asks for a random background; ShowBg knows 1 to 3, so the draw relies on range leaving out
// its upper bound of 4.
int WpRecommend::drawBg(int bg) {
  return bg != 0 ? bg : engine::sharedRandom().range(1, 4);
}

void WpRecommend::awake() {
  if (!wpRecommendObj) wpRecommendObj = PanelAll::InstantiateDialog(kTemplate, gameObject());
}

void WpRecommend::start() {
  route();
  engine::GameObject* copy = wpRecommendObj.get();
  if (copy) {
    ts = copy->get<engine::Tween>();
    bg1 = copy->findChild("Bg1");
    bg2 = copy->findChild("Bg2");
    bg3 = copy->findChild("Bg3");
  }
  rewardBombGeted = PlayerPrefs::GetBool(kRewardBombKey, false);
  wpRecommendScript = this;
  if (copy) copy->setActive(false);
  force = labelAt(copy, "front/Property/line1/value");
  frate = labelAt(copy, "front/Property/line2/value");
  reload = labelAt(copy, "front/Property/line3/value");
  capacity = labelAt(copy, "front/Property/line4/value");
  wpName = labelAt(copy, "front/GunName");
}

void WpRecommend::onDestroy() {
  if (wpRecommendScript.get() == this) wpRecommendScript.reset();
}

void WpRecommend::SetRewardBombGeted(bool value) {
  rewardBombGeted = value;
  PlayerPrefs::SetBool(kRewardBombKey, value);
  PlayerPrefs::Flush();
}

// Draws among the guns 0 to 22 that are still locked, or returns -1 when none is. With guns 2, 5
// and 9 locked, the list has three entries and the draw gives index 0, 1 or 2.
int WpRecommend::ShowRandowGun() {
  std::vector<int> locked;
  for (int gun = 0; gun < kLockable; ++gun)
    if (WeaponR* w = weapon(gun); w && !w->Active()) locked.push_back(gun);
  if (locked.empty()) return -1;
  return locked[static_cast<size_t>(
      engine::sharedRandom().range(0, static_cast<int>(locked.size())))];
}

void WpRecommend::Show(bool bShow, int gun) {
  AudioManager* audio = AudioManager::Instance.get();
  if (bShow) {
    WeaponR* w = weapon(gun);
    // Grenades are offered whether unlocked or not; another gun must exist and still be locked, or
    // a random locked one takes its place.
    if (w && (gun == kBomb || !w->Active())) {
      if (engine::Tween* tween = ts.get()) {
        tween->resetToBeginning();
        tween->playForward();
      }
      AdsManager::HideBanner();
      if (audio) audio->PlayWeapons();
      recoGun = gun;
      preGameState = GameR::gameState;
      curGun = gun;
      // ShowWeapon picks a background only while the state is not yet WPRECOMMEND, so the state
      // has to change after this call.
      ShowWeapon(true);
      UpdateData();
      GameR::gameState = GameState::WPRECOMMEND;
      uiHelpers::setActive(wpRecommendObj, true);
      return;
    }
    engine::log::info(std::string("wp:") + (w ? w->name : std::string()));
    engine::log::info(std::string("gun:") + gunsName(gun));
    // Recurses only once: the drawn gun is locked, so the inner call takes the opening branch.
    // With nothing left to draw, the dialog stays shut and the state untouched.
    int other = ShowRandowGun();
    if (other == -1) return;
    engine::log::info("ret:" + engine::text::formatInt(other));
    Show(true, other);
    return;
  }
  if (preGameState != GameState::GAMEPLAY && preGameState != GameState::GUIDEPLAY) {
    AdsManager::ShowBanner();
    if (audio) audio->PlayMenu();
  } else {
    AdsManager::HideBanner();
  }
  // The card is shown again with its own curGun, which newCardGun may have just replaced, so
  // equipping has to come before closing.
  if (WpRecommend2* card = panelCard(preGameState)) card->Show(true, card->curGun);
  if (audio) audio->StopWeapons();
  ShowWeapon(false);
  GameR::gameState = preGameState;
  uiHelpers::setActive(wpRecommendObj, false);
}

void WpRecommend::ShowBg(int i) {
  uiHelpers::setActive(bg1, i == 1);
  uiHelpers::setActive(bg2, i == 2);
  uiHelpers::setActive(bg3, i == 3);
}

void WpRecommend::ShowWeapon(bool bShow) {
  engine::GameObject* copy = wpRecommendObj.get();
  // Close is turned back on first because an earlier grenade offer may have left it hidden.
  setChild(copy, "front/Close", true);
  const Look* look = lookOf(curGun);
  if (!look) return;
  // Switching guns inside the open dialog keeps its background.
  if (GameR::gameState != GameState::WPRECOMMEND) ShowBg(drawBg(look->dialogBg));
  setChild(copy, look->picture, bShow);
  bool bomb = curGun == kBomb;
  setChild(copy, "front/Buy", !bomb);
  setChild(copy, "front/Get", bomb);
  setChild(copy, "front/BuyCoin", false);
  // The free grenades must be taken to leave.
  if (bomb) setChild(copy, "front/Close", false);
}

void WpRecommend::UpdateData() {
  WeaponR* w = weapon(curGun);
  engine::GameObject* copy = wpRecommendObj.get();
  if (!w) return;
  if (w->Active()) {
    setChild(copy, "front/TryGun", false);
    setChild(copy, "front/Buy", false);
    bool equipped = table()->CheckCurGunEquiped(curGun);
    setChild(copy, "front/Equipe", !equipped);
    setChild(copy, "front/Mask", !equipped);
    setChild(copy, "front/Equiped", equipped);
  } else {
    setChild(copy, "front/Equiped", false);
    setChild(copy, "front/Equipe", false);
    setChild(copy, "front/Mask", true);
    setChild(copy, "front/TryGun", true);
    setChild(copy, "front/Buy", true);
    setChildText(copy, "front/TryGun/WatchCount",
                 StringZn::Format(StringZn::PlayGunOnce, {gunsName(curGun)}));
    setChildText(copy, "front/TryGun/WatchedCount", StringZn::Format(StringZn::WatchVideo, 1));
    // With price 0 the old price text stays, and the Buy click is refused as well; the amount
    // shown and charged is priceCoins.
    if (w->price != 0)
      setChildText(copy, "front/Buy/Price", StringZn::Format(StringZn::Coins, w->priceCoins));
  }
  uiHelpers::setText(force,
                     w->bSniper ? std::string("Max") : engine::text::formatFloat(w->attackPower()));
  uiHelpers::setText(frate, engine::text::formatFloat(w->FRATES));
  uiHelpers::setText(reload, engine::text::formatFloat(w->RELOAD));
  uiHelpers::setText(capacity, engine::text::formatInt(w->bulletsPerClip));
  uiHelpers::setText(wpName, w->name);
}

// Callers have already found the weapon, so the table exists. In the menu, selectInMenu also makes
// the gun the player's selected one; ad payouts ask for that, a purchase does not.
void WpRecommend::equipForUse(bool selectInMenu) {
  if (inMapScene()) {
    if (PlayUI* hud = PlayUI::playUIScript.get()) {
      hud->SwitchWp(curGun);
      hud->SetRecoWp();
    }
    newCardGun();
    return;
  }
  table()->EquipeGun(curGun);
  if (selectInMenu)
    if (PlayerR* p = uiHelpers::player()) p->setCurSelectedGun(curGun);
}

// Gives the pause or game-over card another locked gun. The old picture is hidden before the
// card's curGun changes; kNull means no locked gun is left.
void WpRecommend::newCardGun() {
  WpRecommend2* card = panelCard(preGameState);
  if (!card) return;
  card->ShowWeapon(false);
  int gun = ShowRandowGun();
  card->curGun = gun == -1 ? kNull : gun;
}

void WpRecommend::WpRecommendBtnResponse() {
  const std::string name = BtnClick::btnname;
  WeaponR* w = weapon(curGun);
  if (name.rfind("Gun", 0) == 0 && name != "GunName") {
    std::optional<int> n = BtnClick::numberAfter(name, "Gun");
    if (!n) return;
    if (*n < 1 || *n > kGunButtons) {
      engine::log::warning("WpRecommend: no gun for the button \"" + name + "\"");
      return;
    }
    // The picture is found through curGun, so the old one is hidden before the number changes.
    // Buttons count from 1 and guns from 0: "Gun1" selects 0 and "Gun10" selects 9.
    ShowWeapon(false);
    curGun = *n - 1;
    ShowWeapon(true);
    UpdateData();
  } else if (name == "Watch") {
    AdsManager::ShowRewardAds(6, gunsName(curGun));
  } else if (name == "TryGun") {
    AdsManager::ShowRewardAds(12, gunsName(curGun));
  } else if (name == "Equipe") {
    if (inMapScene()) {
      if (PlayUI* hud = PlayUI::playUIScript.get()) {
        hud->SwitchWp(curGun);
        hud->SetRecoWp();
      }
      Show(false, kNull);
    } else if (table()) {
      table()->EquipeGun(curGun);
      UpdateData();
    }
  } else if (name == "Get") {
    if (curGun != kBomb) return;
    // Closes before the gift is handled, so the guide and the message open over the restored
    // state. Three clips are added to those owned: 2 become 5.
    Show(false, kNull);
    if (WeaponR* grenade = weapon(kBomb)) grenade->setClips(grenade->clips + kFreeGrenades, false);
    SetRewardBombGeted(true);
    if (inMapScene())
      if (GuidePlay* guide = GuidePlay::guidePlayScript.get())
        guide->Show(true, 1, GUIDEINDEX::GenageBtn);
    GetMsg::Open(Good::BOMB, kFreeGrenades);
  } else if (name == "Buy") {
    if (!w || w->price == 0) return;
    // Nothing is unlocked unless the payment returns more than 0. The unlock then precedes
    // equipForUse, so the draw for the card cannot pick this gun again.
    if (Shop::Buy(1, w->priceCoins, true) <= 0) return;
    w->setActive(true, false);
    equipForUse(false);
    Show(false, kNull);
    GetMsg::OpenGun(curGun);
  } else if (name == "Close") {
    Show(false, kNull);
  }
}

// A payout counts only for the dialog that asked for it: a late report after the dialog
// closed grants nothing.
bool WpRecommend::open(const char* payout) const {
  if (GameR::gameState == GameState::WPRECOMMEND) return true;
  engine::log::warning(std::string("WpRecommend: ") + payout +
                       " outside the weapon offer; nothing granted");
  return false;
}

void WpRecommend::TryGun() {
  if (!open("trial")) return;
  WeaponR* w = weapon(curGun);
  PlayerR* p = uiHelpers::player();
  if (!w || !p) return;
  ++w->tryGunWatchedAds;
  // The selected gun is remembered only if unlocked, and before equipForUse changes the selection.
  // If main gun 3 is owned and 7 is on trial, preMainGun stays 3 when a trial of 8 begins, because
  // 7 is still locked.
  if (table()->CheckBMainGun(curGun)) {
    WeaponR* current = weapon(p->curSelectedMainGun);
    if (current && current->Active()) preMainGun = p->curSelectedMainGun;
  } else {
    WeaponR* current = weapon(p->curSelectedSubGun);
    if (current && current->Active()) preSubGun = p->curSelectedSubGun;
  }
  equipForUse(true);
  Show(false, kNull);
  GetMsg::OpenGun(curGun);
}

void WpRecommend::Reward() {
  if (!open("reward")) return;
  WeaponR* w = weapon(curGun);
  if (!w) return;
  // The count rises first. With watchAds at 3, the first and second payouts only refresh the
  // dialog; the third unlocks the gun, equips it and closes.
  w->set_WatchedAds(w->watchedAds + 1);
  if (w->watchedAds < w->watchAds) {
    UpdateData();
    return;
  }
  w->setActive(true, false);
  equipForUse(true);
  Show(false, kNull);
  GetMsg::OpenGun(curGun);
}

// The static is set in start, so a call before that, or in a scene without the dialog, only writes
// a log line.
void WpRecommend::Open(int gun) {
  if (WpRecommend* dialog = wpRecommendScript.get())
    dialog->Show(true, gun);
  else
    engine::log::info("WpRecommend: no weapon offer in this scene");
}
