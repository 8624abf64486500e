#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/state/game_mode.h"

namespace engine {
class Label;
class ProgressBar;
} // namespace engine

// The result panel of a map scene and the one entry through which every mission ends. The end
// shows the banner (OverResultUI), then the revive offer (ContinueUI) after a loss, then this
// panel, which gives trial weapons back, unlocks the next level, wears the armour and gloves,
// credits the mission's coins and awards stars by shot accuracy. A mission ends once: the end
// acts on its first call only, until a revive or the next mission's start. Reached through its
// static. Main thread only.
class OverUI : public engine::Component {
public:
  // The counters a mode's mission manager keeps in its statics, as the panel reads them. Each
  // mode's manager is plugged in once (process configuration, kept across test resets); a mode
  // without one shows zero figures, adds no kills and advances no level.
  struct MissionCounters {
    const int* killedCount = nullptr;
    const int* headshots = nullptr;
    // Engine time at which the mission timer started.
    const float* playTime = nullptr;
    // The level being played; advanced on a win so that "NextLevelBtn" plays the next one.
    int* curSelectLevel = nullptr;
  };
  static void setMissionCounters(GameMode mode, std::optional<MissionCounters> counters);
  static std::optional<MissionCounters> missionCounters(GameMode mode);

  // Stars of a won mission by shot accuracy: three above 0.7, two above 0.5, else one (also
  // with no shot fired); `noHitIsThree` for the modes that reward a mission won without a hit.
  static int starsFor(int shoothited, int shootCount, bool noHitIsThree);

  static engine::Ref<OverUI> overUIScript;
  // The menu scene.
  static constexpr const char* LScene = "UI2";
  // The store page of the cross-promoted game behind "Game1".
  static constexpr const char* kPromotedPackage = "com.varnex.ettarsquad";

  engine::Ref<engine::GameObject> qOver;
  engine::Ref<engine::Label> kills;
  engine::Ref<engine::Label> headShots;
  engine::Ref<engine::Label> time;
  engine::Ref<engine::Label> reward;
  engine::Ref<engine::GameObject> levelObj;
  engine::Ref<engine::Label> level;
  engine::Ref<engine::GameObject> nextLevelBtn;
  engine::Ref<engine::Label> result;
  // Three star objects, shown one by one.
  std::vector<engine::Ref<engine::GameObject>> stars;
  engine::Ref<engine::GameObject> starBg;
  // The weapon-offer card; its gun is read through the menus' card when that exists.
  engine::Ref<engine::GameObject> wpRecommend2;
  engine::Ref<engine::ProgressBar> slider;

  // The end reason of the last mission: 1 time ran out (or the crystal fell), 0 any other end,
  // -1 before any.
  int reason = -1;
  // Stars earned by the last won mission (0 after a loss); what the timed calls show.
  int earnedStars = 0;

  // Ends the mission with its reason; acts only on the first call of a mission.
  void ShowGameOver(int reason);
  // Opens the revive offer.
  void ShowContinue();
  // Builds and shows the result panel.
  void ShowOverWait();
  // Figures, coins, stars and the level advance.
  void ShowQOver();
  void ShowOverPanel();
  void ShowRateDelay();
  void star1();
  void star2();
  void star3();
  void ClearAllStars();
  // The panel's buttons, by BtnClick::btnname.
  void ResponseQOverBtn();
  // Five times the mission's coins, paid by the rewarded advertisement of code 11.
  void Reward();
  // The more-games panel of the kit.
  void ShowMore();
  // Reached by the timed call "CompleteSlider": lets the pending scene load take over.
  void CompleteSlider();

  // True once the current mission has ended; cleared by a revive and at a mission's start.
  static bool missionEnded();
  // Lets the next call of ShowGameOver end a mission again (a revive, a new mission).
  static void rearm();

  void awake() override;
  void start() override;
  void onDrawPass() override;
  void onDestroy() override;
  static void resetStatics();
  // The click router's row of this screen, installed once by installIngameUi().
  static void route();
  static void describe(engine::ClassBuilder<OverUI>& c);

private:
  static bool s_ended;
  void unlockLevel();
  void wearEquipment();
  void giveTrialWeaponsBack();
  // The panel of the current end was built.
  bool m_panelBuilt = false;
  bool m_completing = false;
};
