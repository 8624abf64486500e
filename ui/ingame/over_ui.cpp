/*
 * Ends a mission and settles its result. ShowGameOver latches the end and opens the banner; from
 * there the flow reaches ShowOverWait directly or by way of the revive offer. ShowOverWait returns
 * trial guns, unlocks the level, wears equipment, then lets ShowQOver fill the figures and pay the
 * coins. Its order matters, because ShowQOver advances the same level counter that unlockLevel
 * compares. Two flags guard repeats: s_ended for the mission's end and m_panelBuilt for the
 * payout. Buttons on the finished panel arrive through ResponseQOverBtn.
 */
#include "ui/ingame/over_ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/load_op.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "game/missions/gangster_manager_s.h"
#include "game/player/player_r_manager.h"
#include "game/state/audio_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/guns.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/player_r.h"
#include "game/state/prop_manager_r.h"
#include "game/state/prop_r.h"
#include "game/state/weapon_manager_r.h"
#include "game/state/weapon_r.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "services/ads_manager.h"
#include "services/game_manager.h"
#include "ui/ingame/btn_click.h"
#include "ui/ingame/continue_ui.h"
#include "ui/ingame/loading_panel.h"
#include "ui/ingame/over_result_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/scene_load_progress.h"
#include "ui/ingame/try_wp_ui.h"
#include "ui/ingame/ui_helpers.h"
#include "ui/menus/defense_ui.h"
#include "ui/menus/get_msg.h"
#include "ui/menus/good.h"
#include "ui/menus/play_rate_fps1.h"
#include "ui/menus/wp_recommend.h"
#include "ui/menus/wp_recommend2.h"

engine::Ref<OverUI> OverUI::overUIScript;
// Set by the first ShowGameOver and cleared by rearm(), by awake() of a new panel and by
// resetStatics().
bool OverUI::s_ended{};

namespace {

// Configuration, not state: the install plugs the modes in and resetStatics leaves them.
std::map<GameMode, OverUI::MissionCounters>& countersByMode() {
  // Created on the first call, so installing counters does not depend on the order in which static
  // objects are initialised.
  static std::map<GameMode, OverUI::MissionCounters> counters;
  return counters;
}

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr int kFiveTimes = 5;
constexpr float kRateDelay = 0.02f;

// Leaderboards of maps 1 to 4; other maps have none.
constexpr std::array<const char*, 4> kLeaderboards = {"leaderboard_map1", "leaderboard_map2",
                                                      "leaderboard_map3", "leaderboard_map4"};

// How the panel treats the figures of a mode.
enum class LevelLabel {
  Hidden, // the level holder is hidden
  Plain,  // "L" and the level
  Colon,  // "L:" and the level
};
enum class StarRule {
  None,      // no stars
  ShowOnly,  // shown, never stored
  Store,     // shown and stored when better
  StoreHits, // shown and stored; a win without a hit earns three
};
// One row decides what ShowQOver does for a mode. The defaults describe a mode without level,
// stars, record or advance.
struct ModeRow {
  LevelLabel level = LevelLabel::Hidden;
  StarRule stars = StarRule::None;
  // The statistics record of the mode; null for the modes that keep none.
  void (PlayerR::*record)(bool, int, int) = nullptr;
  // The level advances on a win.
  bool advances = false;
};

// Empty for the mixed mode: nothing of it is filled, credited or recorded.
std::optional<ModeRow> rowOf(GameMode mode) {
  switch (mode) {
  case GameMode::CompetitiveMode:
    return ModeRow{LevelLabel::Hidden, StarRule::ShowOnly, &PlayerR::setCTJ, false};
  case GameMode::KnifeMode:
    return ModeRow{LevelLabel::Hidden, StarRule::ShowOnly, &PlayerR::setKTJ, false};
  case GameMode::ZombieMode:
    // Plain Store: unlike the two modes below, a win without a hit gets no three-star shortcut
    // here.
    return ModeRow{LevelLabel::Colon, StarRule::Store, nullptr, true};
  case GameMode::EliteMode:
    return ModeRow{LevelLabel::Hidden, StarRule::None, &PlayerR::setETJ, false};
  case GameMode::SniperMode:
    return ModeRow{LevelLabel::Plain, StarRule::None, nullptr, true};
  case GameMode::HostageRescue:
  case GameMode::BreakBomb:
    return ModeRow{LevelLabel::Plain, StarRule::StoreHits, nullptr, true};
  case GameMode::MixedMode:
    break;
  }
  return std::nullopt;
}

using uiHelpers::player;
using uiHelpers::setActive;
using uiHelpers::setText;

void setText(const engine::Ref<engine::Label>& label, std::string text, glm::vec4 color) {
  if (engine::Label* l = label.get()) {
    l->setText(std::move(text));
    l->setColor(color);
  }
}

GameMode currentMode() {
  // Sniper mode is the fallback when no mode manager exists.
  return GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode;
}

bool won() {
  return GameR::gameManager && GameR::gameManager->bWin;
}

// The 0-based current map.
int mapPosition() {
  // curMapIndex1 counts from 1, so map 1 gives 0; without a manager the first map is assumed.
  return GameR::mapManager ? GameR::mapManager->curMapIndex1 - 1 : 0;
}

int valueOr0(const int* v) {
  return v ? *v : 0;
}

// Whole seconds since the mission timer started, truncated toward zero.
int secondsSince(const float* start) {
  // No timer shows as 0 seconds. A start of 100.0 read at 183.9 gives 83.
  if (!start) return 0;
  float seconds = engine::Time::time() - *start;
  if (!std::isfinite(seconds)) return 0;
  // Converting a float outside int's range is undefined. The upper bound is half the maximum
  // because the maximum itself rounds up as a float to a value that no longer fits.
  seconds = std::clamp(seconds, static_cast<float>(std::numeric_limits<int>::min()),
                       static_cast<float>(std::numeric_limits<int>::max() / 2));
  return static_cast<int>(seconds);
}

int32_t saturatingTimes(int32_t value, int factor) {
  // Multiplied in 64 bits so the clamp sees the true product: 500,000,000 times 5 ends at
  // 2,147,483,647 instead of overflowing.
  int64_t wide = static_cast<int64_t>(value) * factor;
  return static_cast<int32_t>(std::clamp<int64_t>(wide, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The stored level of a mode on a map, and its setter; the zombie mode keeps one level.
int storedLevel(ModeManagerR& modes, GameMode mode, int m) {
  switch (mode) {
  case GameMode::ZombieMode:
    return modes.zombieModeLevel;
  case GameMode::SniperMode:
    return modes.getSniperModeLevel(m);
  case GameMode::HostageRescue:
    return modes.getHostageRescueModeLevel(m);
  case GameMode::BreakBomb:
    return modes.getBombBreakModeLevel(m);
  // Modes without stored levels read as 0, and storeLevel ignores them in the same way.
  default:
    return 0;
  }
}

void storeLevel(ModeManagerR& modes, GameMode mode, int m, int level) {
  switch (mode) {
  case GameMode::ZombieMode:
    modes.SetZombieModeLevel(level);
    break;
  case GameMode::SniperMode:
    modes.setSniperModeLevel(m, level);
    break;
  case GameMode::HostageRescue:
    modes.setHostageRescueModeLevel(m, level);
    break;
  case GameMode::BreakBomb:
    modes.setBombBreakModeLevel(m, level);
    break;
  default:
    break;
  }
}

// One step of wear on a piece of equipment that is held.
void wear(PropR* prop) {
  // Nothing held means nothing to wear, which also keeps the count from falling below zero.
  if (!prop || prop->count < 1) return;
  prop->setDamage(prop->damage - 1, false);
  // damage counts down, so a piece at 1 reaches 0 here and costs one from the count. The value is
  // read again after the setter has run.
  if (prop->damage <= 0) prop->setCount(std::max(0, prop->count - 1), false);
}

// A trial gun that is not owned goes back to the remembered gun; with none remembered (or a
// remembered index without a record) the selection stays as it is, so it stays usable.
bool restoreGun(WeaponManagerR& weapons, int selected, int remembered) {
  WeaponR* trial = weapons.GetWeapon(selected);
  if (!trial || trial->Active()) return false;
  // Cleared before the fallback is looked up, so the ad count restarts even when the trial gun
  // stays selected.
  trial->tryGunWatchedAds = 0;
  if (!weapons.GetWeapon(remembered)) {
    engine::log::warning("OverUI: trial gun " + engine::text::formatInt(selected) +
                         " has no gun to go back to; kept");
    return false;
  }
  weapons.EquipeGun(remembered);
  // True tells the caller that the equipped gun changed and the player's current gun must follow.
  return true;
}

} // namespace

void OverUI::resetStatics() {
  overUIScript.reset();
  // countersByMode() is left alone because it is filled at install time, not per session.
  s_ended = false;
}

void OverUI::route() {
  BtnClick::setScreenHandler(GameState::QGAMEOVER, [] {
    // The panel is looked up at each click; with no panel in the scene the click does nothing.
    if (OverUI* over = overUIScript.get()) over->ResponseQOverBtn();
  });
}

void OverUI::describe(engine::ClassBuilder<OverUI>& c) {
  c.field("qOver", &OverUI::qOver)
      .field("kills", &OverUI::kills)
      .field("headShots", &OverUI::headShots)
      .field("time", &OverUI::time)
      .field("reward", &OverUI::reward)
      .field("levelObj", &OverUI::levelObj)
      .field("level", &OverUI::level)
      .field("nextLevelBtn", &OverUI::nextLevelBtn)
      .field("result", &OverUI::result)
      .field("stars", &OverUI::stars)
      .field("starBg", &OverUI::starBg)
      .field("wpRecommend2", &OverUI::wpRecommend2)
      .field("slider", &OverUI::slider)
      .method("ShowGameOver", &OverUI::ShowGameOver)
      .method("ShowContinue", &OverUI::ShowContinue)
      .method("ShowOverWait", &OverUI::ShowOverWait)
      .method("ShowQOver", &OverUI::ShowQOver)
      .method("ShowOverPanel", &OverUI::ShowOverPanel)
      .method("ShowRateDelay", &OverUI::ShowRateDelay)
      .method("star1", &OverUI::star1)
      .method("star2", &OverUI::star2)
      .method("star3", &OverUI::star3)
      .method("ClearAllStars", &OverUI::ClearAllStars)
      .method("ResponseQOverBtn", &OverUI::ResponseQOverBtn)
      .method("Reward", &OverUI::Reward)
      .method("ShowMore", &OverUI::ShowMore)
      .method("CompleteSlider", &OverUI::CompleteSlider);
}

void OverUI::setMissionCounters(GameMode mode, std::optional<MissionCounters> counters) {
  // An empty optional removes the mode, after which missionCounters reports none for it.
  if (counters)
    countersByMode()[mode] = *counters;
  else
    countersByMode().erase(mode);
}

std::optional<OverUI::MissionCounters> OverUI::missionCounters(GameMode mode) {
  auto it = countersByMode().find(mode);
  if (it == countersByMode().end()) return std::nullopt;
  return it->second;
}

int OverUI::starsFor(int shoothited, int shootCount, bool noHitIsThree) {
  // Comes before the zero-shot test, so 0 hits from 0 shots is three stars with this rule and one
  // without it.
  if (noHitIsThree && shoothited == 0) return 3;
  if (shootCount == 0) return 1; // no shot fired: no accuracy, one star
  float accuracy = static_cast<float>(shoothited) / static_cast<float>(shootCount);
  // Both limits are exclusive. Of 10 shots, 8 hits give three stars, 7 and 6 give two, and 5 gives
  // one.
  if (accuracy > 0.7f) return 3;
  if (accuracy > 0.5f) return 2;
  return 1;
}

bool OverUI::missionEnded() {
  return s_ended;
}

void OverUI::rearm() {
  s_ended = false;
}

void OverUI::awake() {
  // A new map scene is a new mission.
  rearm();
}

void OverUI::start() {
  overUIScript = this;
  setActive(qOver, false);
}

void OverUI::onDestroy() {
  // A newer panel may already have taken the static, and it must keep it.
  if (overUIScript.get() == this) overUIScript.reset();
}

void OverUI::ShowGameOver(int r) {
  // Several causes can end a mission in quick succession; the first one decides the reason and the
  // others are dropped.
  if (s_ended) {
    engine::log::info("OverUI: the mission has ended already; end " + engine::text::formatInt(r) +
                      " ignored");
    return;
  }
  s_ended = true;
  // Allows one result panel for this end. After rearm() a second end of the same scene gets its
  // own.
  m_panelBuilt = false;
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayMenu();
  if (GameR::gameManager) GameR::gameManager->set_PlayCount(GameR::gameManager->PlayCount() + 1);
  // Kept for ShowOverWait, which may run much later and needs it to choose between "TIME UP" and
  // "YOU FAIL".
  reason = r;
  GameR::gameState = GameState::QGAMEOVER;
  if (PlayUI* hud = PlayUI::playUIScript.get()) hud->ShowPlay(false);
  // 0 stands for a win and 1 for a loss.
  DefenseUI::result = won() ? 0 : 1;
  if (OverResultUI* banner = OverResultUI::overResultUIScript.get()) {
    // The banner moves the state on to OVERRESULT and calls back into this class when it is done.
    banner->Show(true, false, reason);
    return;
  }
  // A scene without the banner goes on to what the banner would have opened.
  if (won())
    ShowOverWait();
  else
    ShowContinue();
}

void OverUI::ShowContinue() {
  // A scene without the revive offer goes straight to the result panel.
  if (ContinueUI* offer = ContinueUI::continueUIScript.get()) {
    offer->ShowContinue(true);
    return;
  }
  ShowOverWait();
}

void OverUI::ShowOverWait() {
  // One panel per end: a second way to it (a late continuation, a repeated close) would
  // credit the coins twice.
  if (m_panelBuilt) {
    engine::log::info("OverUI: the result panel of this end is built already");
    return;
  }
  // Set before the work starts, so a call arriving during it is turned away as well.
  m_panelBuilt = true;
  if (PlayUI* hud = PlayUI::playUIScript.get()) hud->ShowPlay(false);
  giveTrialWeaponsBack();
  // The banner or the offer has changed the state since ShowGameOver; without this the router
  // would not send clicks to this panel.
  GameR::gameState = GameState::QGAMEOVER;
  if (won()) {
    setText(result, "YOU WIN!", kGreen);
    // Must precede ShowQOver, which raises the played level by one. Run afterwards, the comparison
    // in unlockLevel would see a level that was not played yet.
    unlockLevel();
  } else {
    if (reason == 1)
      setText(result, "TIME UP", kRed);
    else
      setText(result, "YOU FAIL", kGrey);
    setActive(nextLevelBtn, false);
  }
  // Applies to wins and losses alike.
  wearEquipment();
  ShowQOver();
  ShowOverPanel();
  AdsManager::ShowBanner();
}

// The weapon trial's guns first, then the weapon-offer dialogs' trials.
void OverUI::giveTrialWeaponsBack() {
  TryWpUI::ResetWp();
  WeaponManagerR* weapons = GameR::weaponManager.get();
  PlayerR* p = player();
  if (!weapons || !p) return;
  // The secondary gun goes first because the main-gun step below reads the current one again.
  if (restoreGun(*weapons, weapons->getCurSelectedSubGun(), WpRecommend::preSubGun))
    p->setCurSelectedGun(WpRecommend::preSubGun);
  // When the main gun is taken back, the player is left holding the secondary gun, which the step
  // above may just have restored.
  if (restoreGun(*weapons, weapons->getCurSelectedMainGun(), WpRecommend::preMainGun))
    p->setCurSelectedGun(weapons->getCurSelectedSubGun());
}

void OverUI::unlockLevel() {
  ModeManagerR* modes = GameR::modeManager.get();
  if (!modes) return;
  GameMode mode = modes->curMode;
  // These are the modes whose row in rowOf() has advances set; the two lists must stay in step.
  bool levelled = mode == GameMode::ZombieMode || mode == GameMode::SniperMode ||
                  mode == GameMode::HostageRescue || mode == GameMode::BreakBomb;
  if (!levelled) {
    setActive(levelObj, false);
    setActive(nextLevelBtn, false);
    return;
  }
  auto counters = missionCounters(mode);
  // -1 marks a mode without a level counter; the storing step below is then skipped.
  int played = counters && counters->curSelectLevel ? *counters->curSelectLevel : -1;
  int m = mapPosition();
  int stored = storedLevel(*modes, mode, m);
  // Replaying an old level unlocks nothing: stored 3, played 2 stays 3. Stored 3, played 3 becomes
  // 4. When played is ahead, say 5, the zombie mode stores 6 while the others move up by one to 4.
  if (counters && counters->curSelectLevel && played >= stored)
    storeLevel(*modes, mode, m, mode == GameMode::ZombieMode ? played + 1 : stored + 1);
  // The zombie mode leaves here with the next-level button untouched; its label is written later
  // by ShowQOver.
  if (mode == GameMode::ZombieMode) return;
  setActive(levelObj, true);
  setText(level, "L" + engine::text::formatInt(played));
  setActive(nextLevelBtn, true);
}

void OverUI::wearEquipment() {
  PropManagerR* props = GameR::propManager.get();
  if (!props) return;
  wear(props->getCurSelectedArmor());
  wear(props->getCurSelectedGloves());
}

void OverUI::ShowQOver() {
  if (GameR::gameManager) GameR::gameManager->AddYDCount();
  // Stars from an earlier panel are hidden first, since the timed calls below only switch stars
  // on.
  ClearAllStars();
  if (GameR::gameManager) GameR::gameManager->ClearEffect();
  if (engine::ProgressBar* bar = slider.get()) bar->gameObject()->setActive(false);
  bool win = won();
  if (win) {
    setActive(starBg, true);
  } else {
    if (GameSoundResPlayR* sounds = GameSoundResPlayR::gameSoundResPlayR.get()) sounds->PlayLost();
    setActive(starBg, false);
  }
  earnedStars = 0;
  PlayerR* p = player();
  GameMode mode = currentMode();
  auto counters = missionCounters(mode);
  // Only the kills of this mission's own mode count: another mode's counter is stale.
  int killed = counters ? valueOr0(counters->killedCount) : 0;
  // Credited before the row lookup, so it does not depend on the mode having a row. Without
  // installed counters it adds 0.
  if (p) p->addKillCount(killed);

  std::optional<ModeRow> row = rowOf(mode);
  // A mode without a row ends here: the labels keep their text and no coins are paid.
  if (!row) return;
  int heads = counters ? valueOr0(counters->headshots) : 0;
  // Kept as a pointer because the last step writes the advanced level back to the mission manager.
  int* played = counters ? counters->curSelectLevel : nullptr;
  setText(kills, engine::text::formatInt(killed));
  setText(headShots, engine::text::formatInt(heads));
  setText(time, engine::text::formatInt(secondsSince(counters ? counters->playTime : nullptr)));
  setText(reward, engine::text::formatInt(GameManagerR::rewardCoins));
  if (row->level == LevelLabel::Hidden) {
    setActive(levelObj, false);
  } else {
    setActive(levelObj, true);
    std::string prefix = row->level == LevelLabel::Colon ? "L:" : "L";
    setText(level, prefix + engine::text::formatInt(played ? *played : 0));
  }
  if (p) {
    // Paid on losses too. The saturating sum holds a nearly full purse at the limit instead of
    // letting it wrap around.
    p->setCoins(engine::mathf::saturatingAdd(p->coins, GameManagerR::rewardCoins));
    // Calls the PlayerR setter named in the mode's row, for wins and losses.
    if (row->record) (p->*(row->record))(win, killed, heads);
  }
  // Stars and the level advance are for wins only.
  if (!win) return;

  if (row->stars != StarRule::None) {
    int hit = p ? p->shoothited : 0;
    int shot = p ? p->shootCount : 0;
    earnedStars = starsFor(hit, shot, row->stars == StarRule::StoreHits);
    engine::World& world = engine::World::get();
    // The stars appear one after another. Each call finds its method by the name registered in
    // describe(), so renaming one means changing both places.
    if (earnedStars >= 1) world.invoke(*this, "star1", 1);
    if (earnedStars >= 2) world.invoke(*this, "star2", 2);
    if (earnedStars >= 3) world.invoke(*this, "star3", 3);
    ModeManagerR* modes = GameR::modeManager.get();
    bool stores = row->stars == StarRule::Store || row->stars == StarRule::StoreHits;
    // Stars are filed per mode, map and level, so a mode without a level counter has nowhere to
    // store them.
    if (stores && modes && played) {
      int m = mapPosition();
      // A worse replay never lowers a stored result.
      if (modes->getStars(mode, m, *played) < earnedStars)
        modes->setStars(mode, m, *played, earnedStars);
    }
  }
  // Has to stay last: the label, the stored stars and unlockLevel all use the level just played.
  // "NextLevelBtn" then simply reloads the scene with the raised counter.
  if (row->advances && played) *played = *played + 1;
}

void OverUI::ShowOverPanel() {
  setActive(qOver, true);
  // The rate prompt comes shortly after the panel is made visible, through a call by name.
  engine::World::get().invoke(*this, "ShowRateDelay", kRateDelay);
}

void OverUI::ShowRateDelay() {
  PlayerR* p = player();
  if (!p || !GameR::gameManager) return;
  if (!PlayRateFps1::IsDue(p->rateCount, GameR::gameManager->playCount)) return;
  PlayRateFps1* prompt = PlayRateFps1::playRateScript.get();
  if (!prompt) {
    engine::log::info("OverUI: no rate prompt in this scene");
    return;
  }
  prompt->ShowPlayRate();
  // Counted only after the prompt was really shown; a scene without one leaves the count as it
  // was.
  p->AddRateCount();
}

void OverUI::star1() {
  // The list is filled from scene data, so a panel with fewer than three stars must not be indexed
  // past its end.
  if (stars.size() > 0) setActive(stars[0], true);
}

void OverUI::star2() {
  if (stars.size() > 1) setActive(stars[1], true);
}

void OverUI::star3() {
  if (stars.size() > 2) setActive(stars[2], true);
}

void OverUI::ClearAllStars() {
  for (const auto& star : stars) setActive(star, false);
}

void OverUI::ResponseQOverBtn() {
  // Further clicks are ignored in this state, so a button cannot act twice.
  if (GameR::gameState == GameState::PROGRESS) return;
  const std::string& name = BtnClick::btnname;
  engine::World& world = engine::World::get();
  // Both buttons reload the active scene; what differs is the level counter it will find.
  if (name == "RestartBtn" || name == "NextLevelBtn") {
    AdsManager::HideBanner();
    if (PlayerR* p = player()) p->blood = 100;
    setActive(qOver, false);
    GameMode mode = currentMode();
    bool replays = mode == GameMode::BreakBomb || mode == GameMode::HostageRescue ||
                   mode == GameMode::SniperMode;
    // A win has already advanced the counter, so replaying level 4 means going from 5 back to 4.
    // After a loss it never moved and must not be lowered.
    if (name == "RestartBtn" && won() && replays) {
      auto counters = missionCounters(mode);
      if (counters && counters->curSelectLevel) *counters->curSelectLevel -= 1;
    }
    LoadingPanel::LoadScene(world.activeScene().name);
  } else if (name == "MenuBtn") {
    ClearAllStars();
    // The banner is requested in the finish action, when the load is released, not at the click.
    LoadingPanel::LoadScene(LScene, [] { AdsManager::ShowBanner(); });
  } else if (name == "WpReco") {
    WpRecommend2::openOffer(wpRecommend2);
  } else if (name == "GetFreeCoins") {
    AdsManager::ShowRewardAds(11, "RewardX10Coins");
  } else if (name == "ShareBtn") {
    GameManager::ShareOther();
  } else if (name == "RateBtn") {
    GameManager::RateGame();
  } else if (name == "Game1") {
    GameManager::OpenDownload(kPromotedPackage);
  } else if (name == "MoreBtn") {
    ShowMore();
  } else if (name == "RankBtn") {
    int m = mapPosition();
    // The bounds check keeps a map position outside the table from reading past it.
    std::string board =
        m >= 0 && m < static_cast<int>(kLeaderboards.size()) ? kLeaderboards[m] : "";
    // The score is the stored sniper-mode level of this map, whichever mode was just played.
    int levelReached = GameR::modeManager ? GameR::modeManager->getSniperModeLevel(m) : 0;
    GameManager::submitScore(board, levelReached);
    GameManager::ShowLeaderboardsRequested();
  }
}

// Paid on every watched advertisement: the kit pays one reward per shown advertisement, so the
// offer needs no guard of its own.
void OverUI::Reward() {
  PlayerR* p = player();
  if (!p) return;
  // A mission worth 200 coins pays a bonus of 1000 on top of what ShowQOver credited.
  int32_t bonus = saturatingTimes(GameManagerR::rewardCoins, kFiveTimes);
  p->setCoins(engine::mathf::saturatingAdd(p->coins, bonus));
  GetMsg::Open(Good::Coin, bonus);
}

void OverUI::ShowMore() {
  // In a mission the panel never offers to quit the app.
  if (auto* selfAds = ZnSDK::SelfAds::SelfAdsMgr::Instance())
    selfAds->ShowMoreSelfAd(false, std::nullopt, 10.0f);
}

void OverUI::onDrawPass() {
  // Shares m_completing with CompleteSlider, which passes the same flag to the matching helper.
  sceneLoadProgress::follow(*this, slider.get(), m_completing);
}

void OverUI::CompleteSlider() {
  sceneLoadProgress::complete(m_completing);
}
