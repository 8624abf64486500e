#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"
#include "game/state/game_state.h"

namespace engine {
class Label;
} // namespace engine

// The weapon offer screen of the menu scene (state RECOMMANDUI): the player's main and sub
// guns beside a random locked gun, unlocked by rewarded advertisements or coins. No screen
// opens it; once shown it works through its own buttons. Reached through its static. Main
// thread only.
class RecommendUI : public engine::Component {
public:
  static engine::Ref<RecommendUI> recommendUIScript;

  engine::Ref<engine::GameObject> recommendUIObj;
  engine::Ref<engine::GameObject> loading;
  // Holders of one picture per gun, each named by its GUNS name.
  engine::Ref<engine::GameObject> recommandWp;
  engine::Ref<engine::GameObject> mainWp;
  engine::Ref<engine::GameObject> subWp;
  engine::Ref<engine::Label> mainWpName;
  engine::Ref<engine::Label> subWpName;
  engine::Ref<engine::Label> recommandWpName;
  engine::Ref<engine::Label> price;
  engine::Ref<engine::Label> watchVideo;
  engine::Ref<engine::Label> watchedVideo;
  engine::Ref<engine::Label> force;
  engine::Ref<engine::Label> frate;
  engine::Ref<engine::Label> reload;
  engine::Ref<engine::Label> capacity;
  engine::Ref<engine::GameObject> recommand;
  // GUNS values; NULL (24) when none.
  int curTjWp = 24;
  int preTjGun = 24;
  int preMainGun = 24;
  int preSubGun = 24;
  GameState preState = GameState::NONE;

  void Show(bool bShow);
  void ShowGun(const engine::Ref<engine::GameObject>& holder, int gun, bool bShow);
  static int ShowRandowGun();
  void UpdateRecommand(bool bRandow);
  // The click handler of RECOMMANDUI: "Play", "Buy", "Watch", "Back", else the store's.
  void ResponseRecommendUIBtn(const std::string& btnStr);
  // One advertisement toward unlocking the offered gun, code 7.
  void Reward();

  void start() override;
  void onDestroy() override;
  static void resetStatics();
  static void route();
  static void describe(engine::ClassBuilder<RecommendUI>& c);

private:
  engine::Routine loadMap();
  void showOwned(int gun, const engine::Ref<engine::GameObject>& holder,
                 const engine::Ref<engine::Label>& name, int& shownBefore, const char* none);
};
