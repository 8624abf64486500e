#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_state.h"

namespace engine {
class Label;
class Tween;
} // namespace engine

// The weapon offer dialog (state WPRECOMMEND): one gun the player does not own, with its
// picture and figures, unlocked by rewarded advertisements or coins, or tried for one mission;
// for the grenade, three free grenades once per installation. A copy of "UIPrefs/WpRecommend"
// under the widget root, in the menu scene and in the map scenes. The owned guns saved before a
// one-mission trial gun is equipped live here; the result screen equips them again. Reached
// through its static. Main thread only.
class WpRecommend : public engine::Component {
public:
  static constexpr const char* kTemplate = "WpRecommend";
  static constexpr const char* kRewardBombKey = "RewardBombGetedStr";

  static engine::Ref<WpRecommend> wpRecommendScript;
  // GUNS values; NULL (24) until a trial saves a gun.
  static int preMainGun;
  static int preSubGun;

  engine::Ref<engine::GameObject> wpRecommendObj;
  GameState preGameState = GameState::NONE;
  // GUNS values: the gun shown and the one the dialog opened with.
  int curGun = 24;
  int recoGun = 24;
  engine::Ref<engine::Label> force;
  engine::Ref<engine::Label> frate;
  engine::Ref<engine::Label> reload;
  engine::Ref<engine::Label> capacity;
  engine::Ref<engine::Label> wpName;
  bool rewardBombGeted = false;
  engine::Ref<engine::GameObject> bg1;
  engine::Ref<engine::GameObject> bg2;
  engine::Ref<engine::GameObject> bg3;
  engine::Ref<engine::Tween> ts;

  // A gun's picture under "front/" and its background in the dialog and on the card (1 to 3;
  // 0 draws one at random).
  struct Look {
    const char* picture;
    int dialogBg;
    int cardBg;
  };
  // Null for a gun without picture.
  static const Look* lookOf(int gun);
  // 1, 2 or 3 for a background of 0.
  static int drawBg(int bg);

  // `gun` is a GUNS value; an owned gun (not the grenade) or NULL (24) asks for a random
  // locked gun, and with none nothing opens.
  void Show(bool bShow, int gun);
  // A random locked gun of 0..22; -1 with none.
  static int ShowRandowGun();
  void ShowWeapon(bool bShow);
  void ShowBg(int i);
  void UpdateData();
  // The click handler of WPRECOMMEND.
  void WpRecommendBtnResponse();
  // The one-mission trial, paid by the rewarded advertisement of code 12.
  void TryGun();
  // One advertisement toward unlocking the gun, code 6.
  void Reward();
  bool RewardBombGeted() const { return rewardBombGeted; }
  void SetRewardBombGeted(bool value);

  // The dialog of the loaded scene when there is one; otherwise a log line.
  static void Open(int gun);

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen: installed once by installMenus() and again
  // whenever the screen starts.
  static void route();
  static void describe(engine::ClassBuilder<WpRecommend>& c);

private:
  bool open(const char* payout) const;
  // The trial or unlocked gun into use: in hand in a map scene, equipped in the menu.
  void equipForUse(bool selectInMenu);
  // The panel card the dialog opened from takes another locked gun.
  void newCardGun();
};
