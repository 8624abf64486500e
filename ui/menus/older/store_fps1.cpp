/*
 * Runs a store frame whose tabs share one set of panels, one highlight strip and GameR::gameState.
 * Clicks enter through OnClick(), are dropped while a mission loads, and go by object name to a
 * Show method or a buying step; remaining names are offered to levelTabClick(). Buying changes the
 * weapon or the player first and then runs the tab's Show method again, so the labels are refilled
 * from the data. curWp ties this together: it is the weapon the weapon tab shows and the one that
 * buying and equipping act on.
 */
#include "ui/menus/older/store_fps1.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_r.h"
#include "game/state/game_string_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/weapon_manager_r.h"
#include "services/ads_manager.h"
#include "ui/ingame/scene_load_progress.h"
#include "ui/ingame/shop.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/older/menu_fps1.h"
#include "ui/menus/older/older_click.h"

engine::Ref<StoreFps1> StoreFps1::storeScript;
std::string StoreFps1::LScene;

namespace {

using uiHelpers::player;
using uiHelpers::setActive;
using uiHelpers::setText;

// The sprite that the weapon picture's scale is measured against in awake().
constexpr const char* kReferenceGun = "1AK47";
constexpr int kRankedMaps = 4;

// May be null, so callers check it before use.
WeaponManagerR* weapons() {
  return GameR::weaponManager.get();
}

// A missing parent, child or label is passed over, so a list entry may lack some of its parts.
void childText(engine::GameObject* parent, const char* child, const std::string& text) {
  engine::GameObject* o = parent ? parent->findChild(child) : nullptr;
  if (engine::Label* l = o ? o->get<engine::Label>() : nullptr) l->setText(text);
}

void childActive(engine::GameObject* parent, const char* child, bool on) {
  if (engine::GameObject* o = parent ? parent->findChild(child) : nullptr) o->setActive(on);
}

// Takes the cue as a member pointer, which keeps the lookup and its null check in one place for
// the different sounds.
void playSound(void (GameSoundResR::*cue)()) {
  if (GameSoundResR* sounds = GameSoundResR::gameSoundRes.get()) (sounds->*cue)();
}

} // namespace

void StoreFps1::resetStatics() {
  storeScript.reset();
  LScene = "map";
}

void StoreFps1::describe(engine::ClassBuilder<StoreFps1>& c) {
  c.field("storeFps1", &StoreFps1::storeFps1)
      .field("wpFps1", &StoreFps1::wpFps1)
      .field("shopFps1", &StoreFps1::shopFps1)
      .field("setFps1", &StoreFps1::setFps1)
      .field("mapFps1", &StoreFps1::mapFps1)
      .field("rankFps1", &StoreFps1::rankFps1)
      .field("wpBtn", &StoreFps1::wpBtn)
      .field("shopBtn", &StoreFps1::shopBtn)
      .field("setBtn", &StoreFps1::setBtn)
      .field("mapBtn", &StoreFps1::mapBtn)
      .field("rankBtn", &StoreFps1::rankBtn)
      .field("selectedTab", &StoreFps1::selectedTab)
      .field("coins", &StoreFps1::coins)
      .field("maps", &StoreFps1::maps)
      .field("selectModes", &StoreFps1::selectModes)
      .field("wpName", &StoreFps1::wpName)
      .field("weapon", &StoreFps1::weapon)
      .field("power", &StoreFps1::power)
      .field("frate", &StoreFps1::frate)
      .field("price", &StoreFps1::price)
      .field("buyBtn", &StoreFps1::buyBtn)
      .field("buyClipBtn", &StoreFps1::buyClipBtn)
      .field("clipPrice", &StoreFps1::clipPrice)
      .field("equipBtn", &StoreFps1::equipBtn)
      .field("equip", &StoreFps1::equip)
      .field("clips", &StoreFps1::clips)
      .field("wpList", &StoreFps1::wpList)
      .field("smoothSpeedSlider", &StoreFps1::smoothSpeedSlider)
      .field("smoothSpeedLabel", &StoreFps1::smoothSpeedLabel)
      .field("sensitivity", &StoreFps1::sensitivity)
      .field("sensitivityValue", &StoreFps1::sensitivityValue)
      .field("defense", &StoreFps1::defense)
      .field("input", &StoreFps1::input)
      .field("levelModes", &StoreFps1::levelModes)
      .field("customModes", &StoreFps1::customModes)
      .field("hostageModes", &StoreFps1::hostageModes)
      .field("wVFreeCoinsBtn", &StoreFps1::wVFreeCoinsBtn)
      .field("level", &StoreFps1::level)
      .field("lr", &StoreFps1::lr)
      .field("gangsterAndAiSet", &StoreFps1::gangsterAndAiSet)
      .field("modeDesc", &StoreFps1::modeDesc)
      .field("levelCount", &StoreFps1::levelCount)
      .field("eCount", &StoreFps1::eCount)
      .field("eAiSlider", &StoreFps1::eAiSlider)
      .field("slider", &StoreFps1::slider)
      .method("OnClick", &StoreFps1::OnClick)
      .method("SensitivityChange", &StoreFps1::SensitivityChange)
      .method("SmoothSpeedChange", &StoreFps1::SmoothSpeedChange)
      .method("AiSliderChange", &StoreFps1::AiSliderChange)
      .method("CompleteSlider", &StoreFps1::CompleteSlider)
      .method("updateStoreFps1", &StoreFps1::updateStoreFps1);
}

void StoreFps1::awake() {
  if (engine::Sprite* picture = weapon.get()) {
    // Both sizes must be above zero because they are divisors below. When the lookup fails, the
    // scales keep their default of 1 and weapons are drawn at atlas size.
    if (auto size = picture->atlasSpriteSize(kReferenceGun); size && size->x > 0 && size->y > 0) {
      wpScaleX = static_cast<float>(picture->width) / static_cast<float>(size->x);
      wpScaleY = static_cast<float>(picture->height) / static_cast<float>(size->y);
    } else {
      engine::log::warning(std::string("StoreFps1: no atlas size for \"") + kReferenceGun + "\"");
    }
  }
  storeScript = this;
  // Starts with nothing on screen; a tab's Show method turns the frame on.
  HideAll();
}

void StoreFps1::onDestroy() {
  if (storeScript.get() == this) storeScript.reset();
}

// Leaves gameState alone; on "ExitBtn" the menu's ShowMenu() sets it right afterwards.
void StoreFps1::HideAll() {
  for (auto* panel : {&storeFps1, &wpFps1, &shopFps1, &setFps1, &mapFps1, &rankFps1})
    setActive(*panel, false);
}

// The wanted panel is recognised by object identity, so the argument has to be one of the five
// panels listed here. A different object would leave the frame on with its panels hidden.
void StoreFps1::showTab(const engine::Ref<engine::GameObject>& tab) {
  setActive(storeFps1, true);
  for (auto* panel : {&wpFps1, &shopFps1, &setFps1, &mapFps1, &rankFps1})
    setActive(*panel, panel->get() == tab.get());
}

// The list has to follow the order of Tab: Rank is 3 and lights selectedTab[3]. An index outside
// the list turns the marks off.
void StoreFps1::ShowSelectedTab(int tabIndex) {
  for (size_t i = 0; i < selectedTab.size(); ++i)
    setActive(selectedTab[i], static_cast<int>(i) == tabIndex);
}

void StoreFps1::updateStoreFps1() {
  if (PlayerR* p = player()) setText(coins, engine::text::formatInt(p->coins));
}

void StoreFps1::ShowShop() {
  GameR::gameState = GameState::SHOP2;
  showTab(shopFps1);
  ShowSelectedTab(static_cast<int>(Tab::Shop));
  updateStoreFps1();
}

void StoreFps1::ShowWp() {
  GameR::gameState = GameState::WEAPON;
  showTab(wpFps1);
  ShowSelectedTab(static_cast<int>(Tab::Weapon));
  WeaponManagerR* table = weapons();
  // Without a weapon at curWp the detail fields keep what they showed, and the code goes on to the
  // list.
  if (WeaponR* w = table ? table->GetWeapon(curWp) : nullptr) {
    setText(wpName, w->name);
    if (engine::Sprite* picture = weapon.get()) {
      picture->setSpriteName(w->spriteName);
      // Scaling by the reference gun keeps the weapons' sizes in proportion. If a 200-wide picture
      // held a 100-wide reference sprite, wpScaleX is 2, and a 150-wide weapon is drawn 300 wide.
      if (auto size = picture->atlasSpriteSize(w->spriteName))
        picture->setSize(static_cast<int>(wpScaleX * static_cast<float>(size->x)),
                         static_cast<int>(wpScaleY * static_cast<float>(size->y)));
    }
    setText(power, engine::text::formatFloat(w->attackPower()));
    setText(frate, engine::text::formatFloat(w->FRATES));
    setText(clips, engine::text::formatInt(w->clips));
    // An active weapon offers clips and either the equipped mark or the equip button. An inactive
    // one offers itself for sale, with the mark and the equip button both off.
    if (w->Active()) {
      setActive(buyBtn, false);
      uiHelpers::setActiveOf(price, false);
      setActive(buyClipBtn, true);
      // The price of the five clips that buyClips() asks for: a clipPrice of 30 shows 150. Change
      // the two fives together.
      setText(clipPrice, engine::text::formatInt(5LL * w->clipPrice));
      bool equipped = table->CheckCurGunEquiped(curWp);
      setActive(equip, equipped);
      setActive(equipBtn, !equipped);
    } else {
      setActive(buyClipBtn, false);
      setActive(buyBtn, true);
      uiHelpers::setActiveOf(price, true);
      setText(price, engine::text::formatFloat(w->price));
      setActive(equip, false);
      setActive(equipBtn, false);
    }
  }
  // An entry's position is its weapon index, so the scene's list must be in the weapon table's
  // order. Positions lacking an object or a weapon are skipped.
  for (size_t k = 0; k < wpList.size(); ++k) {
    engine::GameObject* entry = wpList[k].get();
    WeaponR* gun = table ? table->GetWeapon(static_cast<int>(k)) : nullptr;
    if (!entry || !gun) continue;
    childText(entry, "Name", gun->name);
    childActive(entry, "Price", !gun->Active());
    if (!gun->Active()) childText(entry, "Price/Price", engine::text::formatFloat(gun->price));
    // This child follows the selection, not ownership: with curWp at 2 it is on for entry 2 and
    // off for the others.
    childActive(entry, "lock", static_cast<int>(k) == curWp);
  }
  updateStoreFps1();
}

void StoreFps1::ShowRank() {
  // The same state as the weapon tab, so gameState alone does not tell these two tabs apart.
  GameR::gameState = GameState::WEAPON;
  showTab(rankFps1);
  ShowSelectedTab(static_cast<int>(Tab::Rank));
  PlayerR* p = player();
  // Each list is checked against the index, since the scene may fill in fewer than four labels.
  for (int k = 0; k < kRankedMaps; ++k) {
    auto at = static_cast<size_t>(k);
    if (GameR::modeManager) {
      if (at < levelModes.size())
        setText(levelModes[at],
                engine::text::formatInt(GameR::modeManager->getBombBreakModeLevel(k)));
      if (at < hostageModes.size())
        setText(hostageModes[at],
                engine::text::formatInt(GameR::modeManager->getHostageRescueModeLevel(k)));
    }
    if (p && at < customModes.size()) {
      // CWin is a single field read anew for each map, so this call must stay directly before the
      // read. It counts maps from 1, while the mode manager's calls above count from 0.
      p->getCTJ(k + 1);
      setText(customModes[at], engine::text::formatInt(p->CWin));
    }
  }
}

void StoreFps1::ShowSetting() {
  GameR::gameState = GameState::SETTING;
  setActive(storeFps1, true);
  // Does not use showTab(), because setFps1 is to be switched on further down, after its sliders
  // and labels are filled.
  for (auto* panel : {&wpFps1, &shopFps1, &mapFps1, &rankFps1}) setActive(*panel, false);
  // The change events would write back what is being shown; they are held off meanwhile.
  m_fillingSliders = true;
  // The inverse of the sum in SensitivityChange(): a sensitivity of 1.0 puts the slider at 0.49,
  // and (0.49 + 0.01) * 2 is 1.0 again. Both formulas have to change together.
  if (engine::Slider* s = sensitivity.get()) s->setValue(GameR::sensitivityValue * 0.5f - 0.01f);
  if (engine::Slider* s = smoothSpeedSlider.get()) s->setValue(GameR::smoothSpeed * 0.5f - 0.01f);
  // Has to be cleared before returning, or the player's own slider moves would be ignored from
  // then on.
  m_fillingSliders = false;
  setText(sensitivityValue,
          "Adjust Sensitivity:" + engine::text::formatFloat(GameR::sensitivityValue));
  if (PlayerR* p = player()) setText(defense, "Defense:" + engine::text::formatFloat(p->defense));
  setText(smoothSpeedLabel, "Smooth Speed:" + engine::text::formatFloat(GameR::smoothSpeed));
  setActive(setFps1, true);
  ShowSelectedTab(static_cast<int>(Tab::Setting));
}

void StoreFps1::SensitivityChange() {
  engine::Slider* s = sensitivity.get();
  if (m_fillingSliders || !s) return;
  // The offset keeps the value above zero at the slider's zero position: (0 + 0.01) * 2 is 0.02.
  GameR::sensitivityValue = (s->value() + 0.01f) * 2.0f;
  setText(sensitivityValue,
          "Adjust Sensitivity:" + engine::text::formatFixed(GameR::sensitivityValue, 2));
}

void StoreFps1::SmoothSpeedChange() {
  engine::Slider* s = smoothSpeedSlider.get();
  if (m_fillingSliders || !s) return;
  // Uses the same mapping as the sensitivity, with its inverse in ShowSetting(): a slider at 0.24
  // gives 0.5.
  GameR::smoothSpeed = (s->value() + 0.01f) * 2.0f;
  setText(smoothSpeedLabel, "Smooth Speed:" + engine::text::formatFixed(GameR::smoothSpeed, 2));
}

void StoreFps1::OnClick() {
  onClickNamed(olderClick::clickedName());
}

void StoreFps1::onClickNamed(const std::string& name) {
  // While a mission loads, switching tabs would overwrite the PROGRESS state, and buying would go
  // on behind the bar.
  if (GameR::gameState == GameState::PROGRESS) return;
  if (name == "CoinsBtn" || name == "ShopBtn") {
    ShowShop();
  } else if (name == "weaponBtn") {
    ShowWp();
  } else if (name == "rankBtn") {
    ShowRank();
  } else if (name == "SettingBtn") {
    ShowSetting();
  } else if (name == "ExitBtn") {
    HideAll();
    if (MenuFps1* menu = MenuFps1::menuScript.get()) menu->ShowMenu();
  } else if (name == "EquipBtn") {
    playSound(&GameSoundResR::PlayEquip);
    if (weapons()) weapons()->EquipeGun(curWp);
    // Redraws the tab so that the equip button gives way to the equipped mark. The return below
    // leaves the equip cue without a click sound on top.
    ShowWp();
    return;
  } else if (name == "BuyBtn") {
    buyGun();
    return;
  } else if (name == "BuyClipBtn") {
    buyClips();
    return;
  } else if (name == "Upgrade") {
    buyDefense();
  } else if (name == "WVFreeCoinsBtn" || name == "FreeCoinsBtn") {
    // Only the editor would hand out coins here; every build asks for the advertisement.
    AdsManager::ShowRewardAds("");
  } else if (levelTabClick(name)) {
    return; // the level tab plays its own sounds
  }
  // Also reached by names that nothing above took. The branches that return early leave the sound
  // to their own code.
  olderClick::clickSound();
}

void StoreFps1::buyGun() {
  // Played before the purchase is tried, so it is heard when the purchase is refused too.
  playSound(&GameSoundResR::PlayBuyBullet);
  WeaponR* w = weapons() ? weapons()->GetWeapon(curWp) : nullptr;
  // Shop::Buy() answers with the number of units bought; at zero or less the weapon stays inactive
  // and the tab is not redrawn.
  if (!w || Shop::Buy(1, w->priceCoins, true) <= 0) return;
  w->setActive(true, false);
  // A bought weapon is equipped at once. ShowWp() comes last because it reads both the active and
  // the equipped state.
  weapons()->EquipeGun(curWp);
  ShowWp();
}

void StoreFps1::buyClips() {
  WeaponR* w = weapons() ? weapons()->GetWeapon(curWp) : nullptr;
  if (!w) return;
  // Clips are sold just for a weapon that is already active; otherwise a toast explains it and no
  // sound is played.
  if (!w->Active()) {
    uiHelpers::toast(GameStringR::cantBuyBullet);
    return;
  }
  int n = Shop::Buy(5, w->clipPrice, true);
  if (n > 0) {
    // Adds what Shop::Buy() returned, not the five asked for: 10 clips and a return of 3 would
    // make 13.
    w->setClips(w->clips + n, false);
    ShowWp();
    playSound(&GameSoundResR::PlayBuyBullet);
  }
  olderClick::clickSound();
}

void StoreFps1::buyDefense() {
  PlayerR* p = player();
  engine::Label* typed = input.get();
  // The amount is whatever the player typed. Text that is no number, such as "abc", and numbers
  // below 1 end in the log line, so Shop::Buy() is not asked for zero or negative points.
  auto n = typed ? engine::text::parseInt(typed->getText()) : std::nullopt;
  if (!p || !n || *n < 1) {
    engine::log::info("StoreFps1: \"" + (typed ? typed->getText() : std::string()) +
                      "\" is no number of defence points");
    return;
  }
  // Each point is one unit at a price of 1: with 20 typed and 20 bought, the defense rises by 20.
  int bought = Shop::Buy(*n, 1, true);
  if (bought <= 0) return;
  p->setDefense(p->defense + static_cast<float>(bought));
  // Refills the settings tab so that the label shows the new defense; the sliders are set again
  // from the current values as well.
  ShowSetting();
}
