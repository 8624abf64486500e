#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class Label;
class Slider;
class Sprite;
} // namespace engine

// The hub of the menu scene: the map, weapon, defence and settings tabs under a header with the
// player's coins and medical kits, "Play", and the rewarded-advertisement offers of the tabs.
// It also owns the menu scene's back key. Its widgets are objects of the scene. Its start-up
// runs before the main menu's (execution order), which opens a tab on later visits. Reached
// through its static.
class Store : public engine::Component {
public:
  // The store of the loaded menu scene; empty while none exists.
  static engine::Ref<Store> storeScript;
  // The scene "Play" loads last: "map" + the current map's number.
  static std::string LScene;

  engine::Ref<engine::GameObject> storeObj;
  engine::Ref<engine::GameObject> map, weapon, defense, set;
  engine::Ref<engine::Label> medical, coins;
  std::vector<engine::Ref<engine::Label>> rankScores;
  std::vector<engine::Ref<engine::Sprite>> wps;
  std::vector<engine::Ref<engine::GameObject>> selectedWps;
  engine::Ref<engine::GameObject> selectWpBg;
  engine::Ref<engine::Label> force, frate, reload, clips, capacity, wpName;
  engine::Ref<engine::Label> clipPrice;
  engine::Ref<engine::GameObject> equipBtn, equip;
  engine::Ref<engine::GameObject> unlockButtonByC;
  engine::Ref<engine::Label> wpPriceCoins;
  engine::Ref<engine::GameObject> buyClips;
  engine::Ref<engine::Label> medicalCount;
  engine::Ref<engine::Label> medicalPrice, defensePoint, updateToNeed, avoidAd;
  engine::Ref<engine::GameObject> effectPos;
  engine::Ref<engine::Slider> sensitivity, smoothSpeedSlider;
  engine::Ref<engine::Label> sensitivityV, smoothSpeedLabel;
  // A self-promotion widget the scene may give; hidden when a map loads.
  engine::Ref<engine::GameObject> SdkSelfAds;
  // The GUNS value of the weapon selected in the weapon tab.
  int curSWp = 0;

  // Hides every tab; with bShow refreshes the header and opens the tab of `gameState` (MAP,
  // WEAPON, SHOP, SET or DEFENSE; any other opens none); then shows or hides the store.
  void ShowStore(bool bShow, GameState gameState);
  // The header: medical kits and coins.
  void UpdateStore();
  void ShowMap(bool bShow);
  void ShowWeapon(bool bShow, bool bSetState);
  void ShowDefense(bool bShow);
  void ShowSet(bool bShow);
  void ShowShop(bool bShow);

  // The store-wide buttons; empty means BtnClick::btnname. True only after a tab switch.
  bool StoreBtnResponse(std::optional<std::string> btnName = std::nullopt);
  void MapBtnResponse(std::optional<std::string> btnName = std::nullopt);
  void WeaponBtnResponse(std::optional<std::string> btnName = std::nullopt);
  void DefenseBtnResponse(std::optional<std::string> btnName = std::nullopt);
  void ShopBtnResponse();

  // Reward payouts, called by the reward hand-out.
  void RewardWp();
  void TryGun();
  void RewardDefense();

  int getMedicalPrice() const;
  int getUpgradePrice() const;
  int getClips5Price() const;

  // Change events of the two settings sliders.
  void OnSSliderChange();
  void OnSSliderChange2();
  // Loads the current map's scene without the loading panel; no screen calls it.
  void ShowLoading();

  // Starts the current map: the chosen (or best) level behind the loading panel, after an
  // interstitial once a mission has been played before.
  void Play();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's rows of this screen: installed once by installMenus() and again
  // whenever the screen starts, so a row that was replaced meanwhile comes back with it.
  static void route();
  static void describe(engine::ClassBuilder<Store>& c);

  // Kept for callers of the header label texts.
  std::string medicalLabel;
  std::string coinsLabel;

private:
  int medicalKits() const;
  void buyWeapon();
  void buyClipsOfWeapon();
  void upgradeDefense();
  void handleBackKey();

  bool m_fillingSliders = false;
};
