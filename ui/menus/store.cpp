/*
 * Runs the menu store: map, weapon, defense and settings tabs, their purchases and advertisement
 * rewards, and the start of a map. Clicks arrive by game state; the store-wide buttons are handled
 * first and then those of the active tab. ShowStore hides the panels and opens one, and opening a
 * tab sets the state that routes the next click. Purchases charge through Shop::Buy, change the
 * record only on a positive result, then redraw the tab and the header. The selected weapon,
 * curSWp, is shared by the weapon tab, its purchases and its rewards.
 */
#include "ui/menus/store.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "game/missions/gangster_manager_s.h"
#include "game/player/player_r_manager.h"
#include "game/state/audio_manager.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_r.h"
#include "game/state/game_string_r.h"
#include "game/state/guns.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "sdk/core/sdk_mgr.h"
#include "services/ads.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/show_message.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/defense_price.h"
#include "ui/menus/defense_ui.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/level_s.h"
#include "ui/menus/map_dlg.h"
#include "ui/menus/menu.h"
#include "ui/menus/menu_scene_loader.h"
#include "ui/menus/no_coins.h"
#include "ui/menus/string_zn.h"
#include "ui/menus/wp_recommend.h"

engine::Ref<Store> Store::storeScript;
std::string Store::LScene;

namespace {

// How many maps, from index 0, appear in the score list, count for the achievement and can submit
// a rank score.
constexpr int kRankedMaps = 4;

using uiHelpers::player;
using uiHelpers::setActive;
using uiHelpers::setText;
using uiHelpers::toast;

// A missing parent, child or label is skipped without a message, so a scene may leave out any of
// them.
void setChildText(engine::GameObject* parent, const char* child, const std::string& text) {
  engine::GameObject* o = parent ? parent->findChild(child) : nullptr;
  if (engine::Label* l = o ? o->get<engine::Label>() : nullptr) l->setText(text);
}

WeaponManagerR* weapons() {
  return GameR::weaponManager.get();
}

bool inMenuScene() {
  return engine::World::get().activeScene().buildIndex == 0;
}

// The number a tab button carries after its prefix; absent for any other name.
std::optional<int> numberAfter(const std::string& name, const char* prefix) {
  // The prefix must open the name, so "TabMap" is not taken for a map button.
  if (name.rfind(prefix, 0) != 0) return std::nullopt;
  return BtnClick::numberAfter(name, prefix);
}

} // namespace

void Store::resetStatics() {
  storeScript.reset();
  // Only the stem; Play and ShowLoading append the map number.
  LScene = "map";
}

// Every store state runs the store-wide buttons first, then the tab's own.
void Store::route() {
  auto row = [](GameState state, void (*tab)(Store&)) {
    BtnClick::setScreenHandler(state, [tab] {
      Store* store = Store::storeScript.get();
      if (!store) return;
      // Its result is ignored here: the tab handler also sees the click and skips names it does
      // not know.
      store->StoreBtnResponse();
      // A store button may have closed the store or left for another screen's state.
      if (tab && Store::storeScript.get() == store) tab(*store);
    });
  };
  row(GameState::MAP, [](Store& s) { s.MapBtnResponse(); });
  row(GameState::WEAPON, [](Store& s) { s.WeaponBtnResponse(); });
  row(GameState::SHOP, [](Store& s) { s.ShopBtnResponse(); });
  // Settings has no tab handler because its controls are sliders, which report through their
  // change events.
  row(GameState::SET, nullptr);
  row(GameState::DEFENSE, [](Store& s) { s.DefenseBtnResponse(); });
}

void Store::describe(engine::ClassBuilder<Store>& c) {
  c.field("storeObj", &Store::storeObj)
      .field("map", &Store::map)
      .field("weapon", &Store::weapon)
      .field("defense", &Store::defense)
      .field("set", &Store::set)
      .field("medical", &Store::medical)
      .field("coins", &Store::coins)
      .field("rankScores", &Store::rankScores)
      .field("wps", &Store::wps)
      .field("selectedWps", &Store::selectedWps)
      .field("selectWpBg", &Store::selectWpBg)
      .field("force", &Store::force)
      .field("frate", &Store::frate)
      .field("reload", &Store::reload)
      .field("clips", &Store::clips)
      .field("capacity", &Store::capacity)
      .field("wpName", &Store::wpName)
      .field("clipPrice", &Store::clipPrice)
      .field("equipBtn", &Store::equipBtn)
      .field("equip", &Store::equip)
      .field("unlockButtonByC", &Store::unlockButtonByC)
      .field("buyClips", &Store::buyClips)
      .field("medicalCount", &Store::medicalCount)
      .field("medicalPrice", &Store::medicalPrice)
      .field("defensePoint", &Store::defensePoint)
      .field("updateToNeed", &Store::updateToNeed)
      .field("avoidAd", &Store::avoidAd)
      .field("effectPos", &Store::effectPos)
      .field("sensitivity", &Store::sensitivity)
      .field("smoothSpeedSlider", &Store::smoothSpeedSlider)
      .field("sensitivityV", &Store::sensitivityV)
      .field("smoothSpeedLabel", &Store::smoothSpeedLabel)
      .field("SdkSelfAds", &Store::SdkSelfAds)
      .method("UpdateStore", &Store::UpdateStore)
      .method("OnSSliderChange", &Store::OnSSliderChange)
      .method("OnSSliderChange2", &Store::OnSSliderChange2)
      .method("RewardWp", &Store::RewardWp)
      .method("TryGun", &Store::TryGun)
      .method("RewardDefense", &Store::RewardDefense)
      .method("ShowLoading", &Store::ShowLoading);
}

void Store::awake() {
  storeScript = this;
}

void Store::start() {
  route();
  storeScript = this;
  // Hides the panels and the store object. The state argument is not used when hiding, so the game
  // state is unchanged.
  ShowStore(false, GameState::NATURE);
  // ShowWeapon writes the coin price through this label, so it is looked up once here. If the
  // child is absent the label stays empty.
  if (engine::GameObject* button = unlockButtonByC.get())
    if (engine::GameObject* price = button->findChild("price"))
      wpPriceCoins = price->get<engine::Label>();
}

void Store::onDestroy() {
  // Cleared only when it still refers to this store, so destroying an old one cannot unregister
  // its successor.
  if (storeScript.get() == this) storeScript.reset();
}

void Store::update() {
  // The back key is ignored while an advertisement is on screen.
  if (!engine::Input::get().backKeyDown() || Ads::bShowAdmobIng) return;
  handleBackKey();
}

void Store::handleBackKey() {
  switch (GameR::gameState) {
  case GameState::LEVEL:
    if (LevelS* list = LevelS::levelScript.get()) list->LevelBtnResponse("Back");
    break;
  case GameState::MENU:
    // The back key is turned into a button click: the name is written first, and then the screen's
    // handler is run as usual.
    BtnClick::btnname = "Exit";
    if (Farrowind::Menu* menu = Farrowind::Menu::menuScript.get()) menu->MenuBtnResponse();
    break;
  case GameState::MAP:
  case GameState::WEAPON:
  case GameState::SHOP:
  case GameState::SET:
  case GameState::DEFENSE:
    BtnClick::btnname = "Back";
    // Called without a name, so it reads the "Back" just written and returns to the main menu.
    StoreBtnResponse();
    break;
  default:
    // Dialogs and the splash ignore the back key.
    break;
  }
}

// --- header and tabs ---

void Store::ShowStore(bool bShow, GameState gameState) {
  // Everything is hidden first so that no two tab panels are open together. Hiding returns before
  // the state is touched, so only the tab opened below sets it.
  ShowMap(false);
  ShowWeapon(false, false);
  ShowDefense(false);
  ShowSet(false);
  if (bShow) {
    UpdateStore();
    switch (gameState) {
    case GameState::MAP:
      ShowMap(true);
      break;
    case GameState::WEAPON:
      ShowWeapon(true, true);
      break;
    case GameState::SHOP:
      ShowShop(true);
      break;
    case GameState::SET:
      ShowSet(true);
      break;
    case GameState::DEFENSE:
      ShowDefense(true);
      break;
    default:
      break;
    }
  }
  setActive(storeObj, bShow);
}

int Store::medicalKits() const {
  // Counts as 0 while the manager or its medical record is absent.
  return GameR::propManager && GameR::propManager->medical ? GameR::propManager->medical->count : 0;
}

// Refreshes the kit and coin numbers in the header. It has to follow any change to either; without
// a prop manager or player the old text stays.
void Store::UpdateStore() {
  if (GameR::propManager) medicalLabel = engine::text::formatInt(medicalKits());
  if (PlayerR* p = player()) coinsLabel = engine::text::formatInt(p->coins);
  if (GameR::propManager) setText(medical, medicalLabel);
  if (player()) setText(coins, coinsLabel);
}

void Store::ShowMap(bool bShow) {
  engine::GameObject* panel = map.get();
  // Hiding leaves the game state alone; opening sets it to MAP so that the next click reaches this
  // tab's handler.
  if (!bShow) {
    if (panel) panel->setActive(false);
    return;
  }
  GameR::gameState = GameState::MAP;
  if (GameR::modeManager)
    for (int i = 0; i < kRankedMaps && i < static_cast<int>(rankScores.size()); ++i)
      setText(rankScores[static_cast<size_t>(i)],
              engine::text::formatInt(GameR::modeManager->getSniperModeLevel(i)));
  if (panel && GameR::mapManager) {
    // Map 1 has no lock overlay. Names count from 1 and records from 0, so "Map2" is described by
    // record 1.
    for (int n = 2; n <= 4; ++n) {
      engine::GameObject* entry = panel->findChild("Map" + std::to_string(n));
      engine::GameObject* overlay = entry ? entry->findChild("Unlock") : nullptr;
      MapR* record = GameR::mapManager->GetMapByIndex(n - 1);
      if (!overlay || !record) continue;
      if (record->active) {
        overlay->setActive(false);
        continue;
      }
      // Shows how many advertisements remain: with 5 required and 2 watched, the text says 3.
      setChildText(overlay, "WatchAd",
                   StringZn::Format(StringZn::WatchVideoAds,
                                    record->watchAdCount - record->hasWatchedAdCount));
      setChildText(overlay, "PassedLevel",
                   StringZn::Format(StringZn::PassedLevel, record->passedLevel));
      // Only the second map's overlay is switched on here; the others keep what the scene
      // gave them until their map opens.
      if (n == 2) overlay->setActive(true);
    }
  }
  if (panel) panel->setActive(true);
}

void Store::ShowWeapon(bool bShow, bool bSetState) {
  engine::GameObject* panel = weapon.get();
  if (!bShow) {
    if (panel) panel->setActive(false);
    return;
  }
  // RewardWp and TryGun pass false, so a redraw after an advertisement does not change which
  // screen receives clicks.
  if (bSetState) GameR::gameState = GameState::WEAPON;
  WeaponManagerR* table = weapons();
  for (size_t i = 0; i < wps.size(); ++i) {
    engine::Sprite* entry = wps[i].get();
    WeaponR* record = table ? table->GetWeapon(static_cast<int>(i)) : nullptr;
    if (entry && record) setChildText(entry->gameObject(), "Label", record->name);
    // Entry, highlight and weapon record share one index, so wps and selectedWps must follow the
    // order of the weapon table.
    if (i < selectedWps.size()) setActive(selectedWps[i], static_cast<int>(i) == curSWp);
    if (entry && static_cast<int>(i) == curSWp)
      if (engine::GameObject* bg = selectWpBg.get()) {
        // One background is moved between entries. The local position is reset so that it sits at
        // the origin of its new parent.
        bg->setParent(entry->gameObject(), false);
        bg->transform().setLocalPosition(glm::vec3(0.0f));
      }
  }
  WeaponR* w = table ? table->GetWeapon(curSWp) : nullptr;
  // Without a record for curSWp the details keep their previous text, though the panel still
  // opens.
  if (w) {
    setText(force, w->bSniper ? std::string("Max") : engine::text::formatFloat(w->attackPower()));
    setText(frate, engine::text::formatFloat(w->FRATES));
    setText(reload, engine::text::formatFloat(w->RELOAD) + "S");
    setText(clips, engine::text::formatInt(w->clips));
    setText(capacity, engine::text::formatInt(w->bulletsPerClip));
    setText(wpName, w->name);
    setText(wpPriceCoins, engine::text::formatInt(w->priceCoins));
    // The price of five clips, the amount buyClipsOfWeapon asks for. The 64-bit factor keeps the
    // product from overflowing int.
    setText(clipPrice, engine::text::formatInt(5LL * w->clipPrice));
    bool owned = w->Active();
    // A gun equipped for a trial but not owned does not count as equipped.
    bool equipped = table->CheckCurGunEquiped(curSWp) && owned;
    setActive(equip, equipped);
    setActive(equipBtn, !equipped);
    setActive(unlockButtonByC, !owned);
    setActive(buyClips, owned);
    // Must come after the line that shows the button for any gun not equipped, since a gun not
    // owned is also not equipped. The button therefore remains only for an owned gun that is not
    // in use.
    if (!owned) setActive(equipBtn, false);
  }
  if (panel) panel->setActive(true);
}

void Store::ShowDefense(bool bShow) {
  engine::GameObject* panel = defense.get();
  if (!bShow) {
    if (panel) panel->setActive(false);
    return;
  }
  GameR::gameState = GameState::DEFENSE;
  // The total for the chosen number of kits, read from the count label, so that label must be up
  // to date before this runs.
  setText(medicalPrice, engine::text::formatInt(getMedicalPrice()));
  if (PlayerR* p = player()) {
    // The upgrade text names the next level: at level 2 it offers level 3 and shows the price of
    // 3, the same level getUpgradePrice charges for.
    int level = p->deflevel();
    setText(defensePoint, "Defense:" + engine::text::formatInt(level));
    setText(updateToNeed, "Upgrade To Defense " + engine::text::formatInt(level + 1) + "\r\nNeed " +
                              engine::text::formatInt(defensePrice::needCoinsUpgrade(level + 1)) +
                              " Coins.");
    setText(avoidAd, StringZn::Format(StringZn::AvoidAd, {defensePrice::avoidedShare(*p)}));
  }
  if (panel) panel->setActive(true);
}

void Store::ShowSet(bool bShow) {
  engine::GameObject* panel = set.get();
  if (!bShow) {
    if (panel) panel->setActive(false);
    return;
  }
  GameR::gameState = GameState::SET;
  // Writing the sliders runs their change events; the values they would write back are the
  // ones being shown, so the events are held off meanwhile.
  float sens = GameR::sensitivityValue;
  float smooth = GameR::smoothSpeed;
  m_fillingSliders = true;
  // The inverse of the formula in OnSSliderChange. A sensitivity of 1.0 puts the slider at 0.49,
  // and (0.49 + 0.01) * 2 gives 1.0 again.
  if (engine::Slider* s = sensitivity.get()) s->setValue(sens * 0.5f - 0.01f);
  if (engine::Slider* s = smoothSpeedSlider.get()) s->setValue(smooth * 0.5f - 0.01f);
  m_fillingSliders = false;
  setText(sensitivityV, engine::text::formatFloat(sens));
  setText(smoothSpeedLabel, engine::text::formatFloat(smooth));
  if (panel) panel->setActive(true);
}

void Store::ShowShop(bool bShow) {
  // The shop tab only changes the state; it has no panel to show or hide here.
  if (bShow) GameR::gameState = GameState::SHOP;
}

void Store::OnSSliderChange() {
  engine::Slider* s = sensitivity.get();
  if (m_fillingSliders || !s) return;
  // The added 0.01 keeps the result above zero at the left end: a slider at 0 gives 0.02.
  GameR::sensitivityValue = (s->value() + 0.01f) * 2.0f;
  setText(sensitivityV, engine::text::formatFixed(GameR::sensitivityValue, 2));
}

void Store::OnSSliderChange2() {
  // Uses the same mapping as the sensitivity slider and the same flag, so filling the settings tab
  // does not write back.
  engine::Slider* s = smoothSpeedSlider.get();
  if (m_fillingSliders || !s) return;
  GameR::smoothSpeed = (s->value() + 0.01f) * 2.0f;
  setText(smoothSpeedLabel, engine::text::formatFixed(GameR::smoothSpeed, 2));
}

// --- prices ---

int Store::getMedicalPrice() const {
  // A missing or unreadable count gives a price of 0. Otherwise it is multiplied by the unit
  // price: 3 kits at 50 cost 150.
  int k = 0;
  if (engine::Label* l = medicalCount.get()) k = engine::text::parseInt(l->getText()).value_or(0);
  int price =
      GameR::propManager && GameR::propManager->medical ? GameR::propManager->medical->price : 0;
  return k * price;
}

int Store::getUpgradePrice() const {
  PlayerR* p = player();
  // The price depends on the level to be reached, not the present one. Without a player the level
  // is taken as 0, which gives the price of level 1.
  return defensePrice::needCoinsUpgrade((p ? p->deflevel() : 0) + 1);
}

int Store::getClips5Price() const {
  WeaponR* w = weapons() ? weapons()->GetWeapon(curSWp) : nullptr;
  return w ? 5 * w->clipPrice : 0;
}

// --- buttons ---

bool Store::StoreBtnResponse(std::optional<std::string> btnName) {
  // Copied, not referenced, so the name stays the same through the handler even if btnname is
  // written meanwhile. The result is true only for the four tab switches; every other button
  // returns false even when it was handled, and the weapon offer screen relies on that to know
  // when to close.
  const std::string name = btnName.value_or(BtnClick::btnname);
  if (name == "TabMap") {
    ShowStore(true, GameState::MAP);
    return true;
  }
  if (name == "Weapon") {
    ShowStore(true, GameState::WEAPON);
    return true;
  }
  if (name == "Defense") {
    ShowStore(true, GameState::DEFENSE);
    return true;
  }
  if (name == "Set") {
    ShowStore(true, GameState::SET);
    return true;
  }
  if (name == "Play") {
    Play();
  } else if (name == "Back") {
    // The store is hidden before the menu opens. The state argument has no effect when hiding.
    ShowStore(false, GameState::MENU);
    if (Farrowind::Menu* menu = Farrowind::Menu::menuScript.get()) menu->ShowMenu(true);
  } else if (name == "GetFreeCoins") {
    AdsManager::ShowRewardAds(-1, "Default");
  } else if (name == "WpGift") {
    WpRecommend::Open(static_cast<int>(GUNS::NULL_));
  } else if (name == "DefenseGift") {
    if (DefenseUI* dialog = DefenseUI::defenseUIScript.get()) dialog->Show(true);
  } else if (name == "Shop") {
    NoCoins::Open();
  } else if (name == "Rate") {
    GameManager::RateGame();
  } else if (name == "ACHV") {
    // Takes the best level over the ranked maps. The achievement needs more than 4, so 5 is the
    // first value that unlocks it.
    int best = 0;
    if (GameR::modeManager)
      for (int i = 0; i < kRankedMaps; ++i)
        best = std::max(best, GameR::modeManager->getSniperModeLevel(i));
    if (best > 4) GameManager::unlockAchievement("");
    GameManager::ShowAchievementsRequested();
  }
  return false;
}

void Store::MapBtnResponse(std::optional<std::string> btnName) {
  const std::string name = btnName.value_or(BtnClick::btnname);
  if (auto n = numberAfter(name, "Rank")) {
    // A rank button outside 1 to 4 submits nothing, but the leaderboards still open.
    if (*n >= 1 && *n <= kRankedMaps && GameR::modeManager)
      GameManager::submitScore("", GameR::modeManager->getSniperModeLevel(*n - 1));
    GameManager::ShowLeaderboardsRequested();
    return;
  }
  auto n = numberAfter(name, "Map");
  // Store-wide names such as "Play" also arrive here and stop at this test.
  if (!n || !GameR::mapManager) return;
  MapR* record = GameR::mapManager->GetMapByIndex(*n - 1);
  if (!record) return;
  if (record->active) {
    GameR::mapManager->SetCurMapIndex(*n);
    if (LevelS* list = LevelS::levelScript.get()) list->ShowLevelS(true);
  } else {
    // The locked map is recorded before the dialog opens, so the dialog can tell which map it is
    // about.
    GameR::mapManager->curUnlockMap = record;
    if (MapDlg* dialog = MapDlg::mapDlgScript.get()) dialog->Show(true);
  }
}

void Store::WeaponBtnResponse(std::optional<std::string> btnName) {
  const std::string name = btnName.value_or(BtnClick::btnname);
  if (auto n = numberAfter(name, "LW")) {
    // Button numbers start at 1: "LW3" selects weapon 2. The redraw then moves the highlight and
    // refreshes the details.
    curSWp = *n - 1;
    ShowWeapon(true, true);
    return;
  }
  if (name == "UnlockButtonByC") {
    buyWeapon();
  } else if (name == "EquipButton") {
    if (weapons()) weapons()->EquipeGun(curSWp);
    ShowWeapon(true, true);
    if (GameSoundResR* sounds = GameSoundResR::gameSoundRes.get()) sounds->PlayEquip();
  } else if (name == "BuyClipsButton") {
    buyClipsOfWeapon();
  } else if (name == "Watch") {
    AdsManager::ShowRewardAds(8, "");
  } else if (name == "TryGun") {
    AdsManager::ShowRewardAds(13, "");
  }
}

void Store::buyWeapon() {
  WeaponR* w = weapons() ? weapons()->GetWeapon(curSWp) : nullptr;
  // A failed purchase leaves the gun locked and the screen unchanged.
  if (!w || Shop::Buy(1, w->priceCoins, true) <= 0) return;
  w->setActive(true, false);
  // Unlocked first and equipped second, so the redraw below finds the gun both owned and in use.
  weapons()->EquipeGun(curSWp);
  ShowWeapon(true, true);
  UpdateStore();
}

void Store::buyClipsOfWeapon() {
  WeaponR* w = weapons() ? weapons()->GetWeapon(curSWp) : nullptr;
  if (!w) return;
  // Clips are sold only for owned guns; otherwise a message is shown and nothing is charged.
  if (!w->Active()) {
    toast(GameStringR::cantBuyBullet);
    return;
  }
  int n = Shop::Buy(5, w->clipPrice, true);
  if (n > 0) {
    // The purchase result is the number of clips bought, so that number is added rather than a
    // fixed 5.
    w->setClips(w->clips + n, false);
    if (GameSoundResR* sounds = GameR::gameSoundRes.get()) sounds->PlayBuyBullet();
    ShowWeapon(true, true);
  }
  UpdateStore();
}

void Store::DefenseBtnResponse(std::optional<std::string> btnName) {
  const std::string name = btnName.value_or(BtnClick::btnname);
  engine::Label* countLabel = medicalCount.get();
  // A missing or unreadable count is taken as 1, the smallest amount that can be bought.
  int k = countLabel ? engine::text::parseInt(countLabel->getText()).value_or(1) : 1;
  if (name == "Add") {
    // The label is the only place the count is kept. It must be written before ShowDefense, which
    // reads it back to work out the total price. The 64-bit addition cannot overflow at the
    // largest int.
    if (countLabel) countLabel->setText(engine::text::formatInt(k + 1LL));
    ShowDefense(true);
  } else if (name == "Reduce") {
    // Stops at 1, so an order for zero kits cannot be set up with this button.
    if (k < 2) return;
    if (countLabel) countLabel->setText(engine::text::formatInt(k - 1LL));
    ShowDefense(true);
  } else if (name == "BuyM") {
    PropR* kit = GameR::propManager ? GameR::propManager->medical : nullptr;
    if (!kit) return;
    int n = Shop::Buy(k, kit->price, true);
    if (n <= 0) return;
    // The kits bought are added to the stock before the header is refreshed.
    kit->setCount(kit->count + n, false);
    ShowDefense(true);
    UpdateStore();
  } else if (name == "Upgrade") {
    upgradeDefense();
  } else if (name == "FreeD") {
    AdsManager::ShowRewardAds(9, "Defense");
  } else if (name == "FreeM") {
    AdsManager::ShowRewardAds(5, "Medical");
  }
}

void Store::upgradeDefense() {
  PlayerR* p = player();
  // The price is computed from the current level, so the charge has to come before the level is
  // raised.
  if (!p || Shop::Buy(1, getUpgradePrice(), false) <= 0) return;
  p->setDefLevel(p->deflevel() + 1);
  ShowDefense(true);
  UpdateStore();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayUpgrade();
  engine::GameObject* at = effectPos.get();
  auto& world = engine::World::get();
  // The upgrade is already complete at this point; a missing position or content store only skips
  // the visual effect.
  if (!at || !world.content()) return;
  engine::TemplateRef tpl = world.content()->loadTemplate(DefenseUI::kEffect);
  if (tpl)
    world.instantiate(tpl, at->transform().position(), at->transform().rotation(), at);
  else
    engine::log::warning(std::string("Store: no upgrade effect \"") + DefenseUI::kEffect + "\"");
}

void Store::ShopBtnResponse() {
  const std::string& name = BtnClick::btnname;
  if (name == "CoinsButton" || name == "WatchAdButton") AdsManager::ShowRewardAds("");
}

// --- rewards ---

void Store::RewardWp() {
  WeaponR* w = weapons() ? weapons()->GetWeapon(curSWp) : nullptr;
  if (!w) return;
  w->set_WatchedAds(w->watchedAds + 1);
  // The new count is tested, so with 2 required the second advertisement unlocks the gun. At least
  // is used rather than equal, so a count already past the requirement still unlocks.
  if (w->watchedAds >= w->watchAds) {
    w->setActive(true, false);
    GetMsg::OpenGun(curSWp);
    // Outside the menu scene the gun is unlocked without being equipped.
    if (inMenuScene()) weapons()->EquipeGun(curSWp);
  }
  ShowWeapon(true, false);
}

void Store::TryGun() {
  WeaponManagerR* table = weapons();
  WeaponR* w = table ? table->GetWeapon(curSWp) : nullptr;
  PlayerR* p = player();
  if (!w || !p) return;
  // Counts the trial only. The gun is not marked as owned here, so ShowWeapon still offers it for
  // sale.
  ++w->tryGunWatchedAds;
  if (table->CheckBMainGun(curSWp)) {
    WeaponR* current = table->GetWeapon(p->curSelectedMainGun);
    // The gun in the same slot is remembered before the trial gun replaces it, but only if it is
    // owned. A second trial in a row therefore does not record the first trial gun as the one to
    // go back to.
    if (current && current->Active()) WpRecommend::preMainGun = p->curSelectedMainGun;
  } else {
    WeaponR* current = table->GetWeapon(p->curSelectedSubGun);
    if (current && current->Active()) WpRecommend::preSubGun = p->curSelectedSubGun;
  }
  if (inMenuScene()) {
    table->EquipeGun(curSWp);
    p->setCurSelectedGun(curSWp);
  }
  ShowWeapon(true, false);
  GetMsg::OpenGun(curSWp);
}

void Store::RewardDefense() {
  PlayerR* p = player();
  if (!p) return;
  // The same one-level raise as upgradeDefense, but without a charge or an effect.
  p->setDefLevel(p->deflevel() + 1);
  ShowDefense(true);
  UpdateStore();
}

// --- loading the map ---

void Store::Play() {
  // -1 means no level was picked, and the level reached on the current map is used. A level
  // already chosen is kept.
  if (GangsterManagerS::curSelectLevel == -1 && GameR::modeManager && GameR::mapManager)
    GangsterManagerS::curSelectLevel =
        GameR::modeManager->getSniperModeLevel(GameR::mapManager->curMapIndex1 - 1);
  // Map 3 gives "map3"; without a map manager the first map is loaded.
  LScene = "map" + engine::text::formatInt(GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1);
  // The banner and the store's own advertisement object are removed before the loading panel takes
  // over.
  ZnSDK::SDKMgr::Instance()->HideBanner();
  setActive(SdkSelfAds, false);
  menuSceneLoader::loadBehindPanel(LScene);
}

void Store::ShowLoading() {
  LScene = "map" + engine::text::formatInt(GameR::mapManager ? GameR::mapManager->curMapIndex1 : 1);
  // Starts the load directly, without the loading panel Play uses, and leaves the operation in
  // GameR::async for whoever follows its progress.
  GameR::async = engine::World::get().loadSceneAsync(LScene);
}
