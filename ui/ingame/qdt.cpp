/*
 * Runs a mission's short-lived HUD messages: banners, floating coin and health text, the enemy
 * health bar, the blinking wave label and the bomb and hostage progress bars. Banners switch an
 * object on and schedule their hide by method name, while the floating text and progress bars run
 * as routines started and stopped under a fixed key. Those method names must match the strings
 * registered in describe(). update() takes the enemy bar down when its time is up, and clears it
 * and the wave label once the game state is no longer GAMEPLAY.
 */
#include "ui/ingame/qdt.h"

#include "engine/core/text.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/tween_kinds.h"
#include "game/missions/game_play_r.h"
#include "game/missions/gangster_manager_s.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/player_r.h"
#include "ui/ingame/ui_helpers.h"

engine::Ref<QDT> QDT::qdt;
// Game time of the last defuse sound. Being static, it spans separate holds, so letting go and
// starting again within two seconds does not replay the sound.
float QDT::defuseTime{};

namespace {

constexpr float kRoundsSeconds = 5;
constexpr float kWarningSeconds = 4;
constexpr float kHeadShotSeconds = 3;
constexpr float kLevelSeconds = 3;
constexpr float kLevelDelay = 1;
constexpr float kEnemyBloodSeconds = 2;
constexpr float kWaveBlinkSeconds = 0.3f;
// The progress bars fill in 1 / 0.3 s of game time.
constexpr float kProgressRate = 0.3f;
constexpr float kDefuseSoundSeconds = 2;
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

using uiHelpers::setActiveOf;

// The mission's registry; the scene's own one until the bootstrap has published it.
GameSoundResPlayR* missionSounds() {
  if (GameSoundResPlayR* sounds = GamePlayR::gameSoundResPlay.get()) return sounds;
  return GameSoundResPlayR::gameSoundResPlayR.get();
}

bool inPlay() {
  return GameR::gameState == GameState::GAMEPLAY;
}

} // namespace

// The stamp is cleared with the instance: if the clock restarted at 0 while it still held 500, the
// defuse sound would stay silent until 502.
void QDT::resetStatics() {
  qdt.reset();
  defuseTime = 0;
}

// The invoke() calls below find their targets through these strings, so renaming a method means
// changing both places. ShowLevel is overloaded, and the cast picks the version without arguments.
void QDT::describe(engine::ClassBuilder<QDT>& c) {
  c.field("enemyBlood", &QDT::enemyBlood)
      .field("enemyBloodS", &QDT::enemyBloodS)
      .field("wave", &QDT::wave)
      .field("headShot", &QDT::headShot)
      .field("rounds", &QDT::rounds)
      .field("roundCount", &QDT::roundCount)
      .field("breakBombSlider", &QDT::breakBombSlider)
      .field("rescueHostageSlider", &QDT::rescueHostageSlider)
      .field("warning", &QDT::warning)
      .field("coinsLabel", &QDT::coinsLabel)
      .field("level", &QDT::level)
      .field("levelTween", &QDT::levelTween)
      .method("ShowRounds", &QDT::ShowRounds)
      .method("ShowWarning", &QDT::ShowWarning)
      .method("ShowHeadShot", &QDT::ShowHeadShot)
      .method("ShowCoins", &QDT::ShowCoins)
      .method("ShowAddBlood", &QDT::ShowAddBlood)
      .method("showEnemyBlood", &QDT::showEnemyBlood)
      .method("ShowLevel", static_cast<void (QDT::*)()>(&QDT::ShowLevel))
      .method("showWave", &QDT::showWave)
      .method("showWaveFinish", &QDT::showWaveFinish)
      .method("changeColor", &QDT::changeColor)
      .method("ShowResult", &QDT::ShowResult)
      .method("HideRounds", &QDT::HideRounds)
      .method("HideWarning", &QDT::HideWarning)
      .method("HideHeadShot", &QDT::HideHeadShot)
      .method("HideLevel", &QDT::HideLevel);
}

void QDT::awake() {
  qdt = this;
  float height = static_cast<float>(engine::Screen::height());
  // Both values scale from a 480-unit-high layout. At a height of 960, maxY is 600 and moveSpeed
  // 200 per second, so the floating text takes about 3 seconds at any resolution.
  maxY = height / 480.0f * 300.0f;
  moveSpeed = height * 100.0f / 480.0f;
  engine::World::get().invoke(*this, "ShowLevel", kLevelDelay);
}

void QDT::onDestroy() {
  // A newer instance may already have taken the static in its awake(); only the current holder
  // clears it.
  if (qdt.get() == this) qdt.reset();
}

void QDT::ShowRounds(const std::string& text) {
  if (auto* tween = rounds.get()) {
    tween->gameObject()->setActive(true);
    tween->resetToBeginning();
    tween->playForward();
  }
  if (auto* label = roundCount.get()) label->setText(text);
  // Each banner schedules its own hide; an earlier banner's hide is left standing.
  engine::World::get().invoke(*this, "HideRounds", kRoundsSeconds);
}

void QDT::ShowWarning() {
  if (auto* tween = warning.get()) {
    tween->gameObject()->setActive(true);
    tween->resetToBeginning();
    tween->playForward();
  }
  if (auto* sounds = missionSounds()) sounds->PlayWarning();
  engine::World::get().invoke(*this, "HideWarning", kWarningSeconds);
}

void QDT::ShowHeadShot() {
  if (auto* tween = headShot.get()) {
    tween->gameObject()->setActive(true);
    tween->playForward();
  }
  engine::World::get().invoke(*this, "HideHeadShot", kHeadShotSeconds);
}

void QDT::HideRounds() {
  setActiveOf(rounds, false);
}

void QDT::HideWarning() {
  setActiveOf(warning, false);
}

void QDT::HideHeadShot() {
  setActiveOf(headShot, false);
}

void QDT::ShowLevel() {
  // The level number is read when the delayed call fires, one second after awake(), not when it is
  // scheduled.
  ShowLevel(true, GangsterManagerS::curSelectLevel);
}

void QDT::ShowLevel(bool bShow, int il) {
  auto* label = level.get();
  // Hiding returns before the invoke below, so HideLevel() does not schedule another hide. The
  // level number is ignored on this path.
  if (!bShow) {
    if (label) label->gameObject()->setActive(false);
    return;
  }
  if (label) {
    label->gameObject()->setActive(true);
    label->setText("LEVEL " + engine::text::formatInt(il));
  }
  if (auto* tween = levelTween.get()) {
    tween->resetToBeginning();
    tween->playForward();
  }
  engine::World::get().invoke(*this, "HideLevel", kLevelSeconds);
}

void QDT::HideLevel() {
  ShowLevel(false, 0);
}

void QDT::ShowCoins(int coins) {
  showFloating("+" + engine::text::formatInt(coins) + " Coins");
}

void QDT::ShowAddBlood() {
  showFloating("+HP");
}

// Coins and health share one label, so a new message replaces the one still rising and starts
// again from the origin.
void QDT::showFloating(const std::string& text) {
  auto* label = coinsLabel.get();
  if (!label) return;
  label->gameObject()->setActive(true);
  label->setText(text);
  label->gameObject()->transform().setLocalPosition({0, 0, 0});
  // Without this stop, two routines would both move the label and it would rise at double speed.
  engine::stop(*this, "ShowCoinsMove");
  engine::start(*this, "ShowCoinsMove", coinsMove());
}

engine::Routine QDT::coinsMove() {
  while (auto* label = coinsLabel.get()) {
    engine::Transform& t = label->gameObject()->transform();
    glm::vec3 p = t.localPosition();
    // The step that reaches maxY also hides the label, and the next pass ends here. With maxY 600,
    // a step from 598 to 601 hides it, and one frame later 601 > 600 returns.
    if (p.y > maxY) co_return;
    p.y += moveSpeed * engine::Time::deltaTime();
    t.setLocalPosition(p);
    if (p.y >= maxY) label->gameObject()->setActive(false);
    co_await engine::wait::endOfFrame();
  }
}

void QDT::showEnemyBlood(float fraction) {
  // Exactly zero takes both bars down at once instead of leaving an empty bar up for two seconds.
  if (fraction == 0) {
    setActiveOf(enemyBlood, false);
    setActiveOf(enemyBloodS, false);
    return;
  }
  PlayerR* player = PlayerRManager::player.get();
  PlayerRManager* rig = player ? player->playerManager.get() : nullptr;
  bool scoped = rig && rig->bSight;
  auto& shown = scoped ? enemyBloodS : enemyBlood;
  auto& hidden = scoped ? enemyBlood : enemyBloodS;
  // The scope may have gone up or down since the last hit, so the other bar is switched off first.
  setActiveOf(hidden, false);
  setActiveOf(shown, true);
  if (auto* bar = shown.get()) bar->setValue(fraction);
  // Every nonzero call restarts the two-second window: hits at 10 and 11.5 keep the bar up until
  // just after 13.5.
  showBloodSTime = engine::Time::time();
  bShowBlood = true;
}

void QDT::update() {
  if (!inPlay()) {
    if (bShowBlood) {
      setActiveOf(enemyBlood, false);
      setActiveOf(enemyBloodS, false);
      bShowBlood = false;
    }
    if (bShowWave) {
      setActiveOf(wave, false);
      // Clearing the flag also ends the blinking, because a pending changeColor() no longer
      // reschedules itself.
      bShowWave = false;
    }
    return;
  }
  if (bShowBlood && engine::Time::time() - showBloodSTime > kEnemyBloodSeconds) {
    setActiveOf(enemyBlood, false);
    setActiveOf(enemyBloodS, false);
    bShowBlood = false;
  }
}

void QDT::ShowBreakBomb(bool bShow, engine::Transform* bomb) {
  if (!bShow) {
    setActiveOf(breakBombSlider, false);
    engine::stop(*this, "ShowBreakBombSlider");
    return;
  }
  // Stored before the routine starts, since progress() reads it when the bar fills. With a null
  // bomb the bar still fills but no message is sent.
  curBreakBomb = bomb ? &bomb->gameObject() : nullptr;
  engine::start(*this, "ShowBreakBombSlider", progress(true));
}

void QDT::ShowRescueHostage(bool bShow, engine::Transform* hostage) {
  if (!bShow) {
    setActiveOf(rescueHostageSlider, false);
    engine::stop(*this, "ShowRescueHostageSlider");
    return;
  }
  curRescueHostage = hostage ? &hostage->gameObject() : nullptr;
  engine::start(*this, "ShowRescueHostageSlider", progress(false));
}

engine::Routine QDT::progress(bool bomb) {
  engine::Ref<engine::Slider> bar = bomb ? breakBombSlider : rescueHostageSlider;
  if (!bar.get()) co_return;
  bar->gameObject()->setActive(true);
  bar->setValue(0);
  // The bar clamps at 1, so a full bar keeps sending its message until the caller stops it;
  // the bomb and the hostage accept repeats.
  while (bar.get() && bar->value() <= 1) {
    // Leaving play ends the routine for good; a later show call starts again from 0.
    if (!inPlay()) co_return;
    bar->setValue(bar->value() + engine::Time::deltaTime() * kProgressRate);
    if (bar->value() >= 1) {
      bar->gameObject()->setActive(false);
      engine::GameObject* target = bomb ? curBreakBomb.get() : curRescueHostage.get();
      if (target) {
        // The bomb's message goes to the target itself, while the hostage's travels up the
        // hierarchy and can be handled by a parent.
        if (bomb)
          engine::World::get().send(*target, "Breaked");
        else
          engine::World::get().sendUpwards(*target, "Rescued");
      }
    }
    float now = engine::Time::time();
    if (bomb && now - defuseTime > kDefuseSoundSeconds) {
      if (auto* sounds = missionSounds()) sounds->PlayDefuse();
      defuseTime = now;
    }
    co_await engine::wait::endOfFrame();
  }
}

void QDT::showWave(const std::string& text) {
  auto* label = wave.get();
  if (!label) return;
  label->setText(text);
  // Must be set before changeColor() fires, which otherwise hides the label instead of continuing
  // to blink.
  bShowWave = true;
  label->gameObject()->setActive(true);
  if (auto* tween = label->gameObject()->get<engine::Tween>()) {
    tween->resetToBeginning();
    tween->playForward();
  }
  engine::World::get().invoke(*this, "changeColor", kWaveBlinkSeconds);
}

// Only drops the flag; the label disappears at the next colour change, up to 0.3 seconds later.
void QDT::showWaveFinish() {
  bShowWave = false;
}

void QDT::changeColor() {
  auto* label = wave.get();
  if (!label) return;
  // Any colour other than exact green turns green first, so a white label goes green, then red,
  // then green.
  label->setColor(label->getColor() == kGreen ? kRed : kGreen);
  if (bShowWave)
    engine::World::get().invoke(*this, "changeColor", kWaveBlinkSeconds);
  else
    label->gameObject()->setActive(false);
}

void QDT::ShowResult() {}
