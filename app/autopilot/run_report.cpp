#include "app/autopilot/run_report.h"

#include "engine/core/text.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/elite_q_mode_manager.h"
#include "game/missions/gangster_manager_s.h"
#include "game/missions/gangster_q_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/zombie_q_mode_manager.h"
#include "game/player/player_r_manager.h"
#include "game/player/player_weapons.h"
#include "game/player/weapon_behavior.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/game_state.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/player_r.h"
#include "ui/ingame/over_ui.h"

namespace {

// The least damage a "damage" line shows at one decimal.
constexpr float kShownDamage = 0.05f;

double gameTime() {
  return engine::World::get().clock().time();
}

WeaponBehavior* heldWeapon() {
  auto* holder = engine::World::get().findFirst<PlayerWeapons>();
  if (!holder) return nullptr;
  int i = holder->currentWeapon;
  if (i < 0 || i >= static_cast<int>(holder->weaponOrder.size())) return nullptr;
  engine::GameObject* o = holder->weaponOrder[static_cast<size_t>(i)].get();
  return o ? o->get<WeaponBehavior>() : nullptr;
}

GameMode currentMode() {
  return GameR::modeManager ? GameR::modeManager->curMode : GameMode::SniperMode;
}

// What the mission of the current mode counts, as its result screen and HUD read it.
struct Figures {
  int kills = 0;
  int headshots = 0;
  int wave = 0;
  int total = 0;
  int level = 0;
  // Seconds of the mission clock; 0 in a mode without one.
  double timeLimit = 0;
  int rescued = 0;
  // Bombs still in the scene (the bomb mode only).
  int bombs = -1;
};

Figures figures() {
  Figures f;
  GameMode mode = currentMode();
  if (auto counters = OverUI::missionCounters(mode)) {
    if (counters->killedCount) f.kills = *counters->killedCount;
    if (counters->headshots) f.headshots = *counters->headshots;
  }
  // The start point of every mode follows the sniper level.
  f.level = GangsterManagerS::curSelectLevel;
  switch (mode) {
  case GameMode::CompetitiveMode:
  case GameMode::KnifeMode:
    f.wave = GangsterQModeManager::curWave;
    f.total = GangsterQModeManager::gangstersCount;
    break;
  case GameMode::BreakBomb:
    f.wave = BreakBombModeManager::curWave;
    f.total = BreakBombModeManager::gangstersCount;
    f.level = BreakBombModeManager::curSelectLevel;
    f.timeLimit = BreakBombModeManager::timeLimit;
    f.bombs = static_cast<int>(engine::World::get().findAllWithTag("BombBreak").size());
    break;
  case GameMode::HostageRescue:
    f.wave = HostageRescueModeManager::curWave;
    f.total = HostageRescueModeManager::gangstersCount;
    f.level = HostageRescueModeManager::curSelectLevel;
    f.timeLimit = HostageRescueModeManager::timeLimit;
    f.rescued = HostageRescueModeManager::hasRescueHostageCount;
    break;
  case GameMode::ZombieMode:
    f.wave = ZombieQModeManager::curWave;
    f.total = ZombieQModeManager::totalCount();
    f.level = ZombieQModeManager::curSelectLevel;
    break;
  case GameMode::EliteMode:
    if (EliteQModeManager* m = EliteQModeManager::eliteQModeManager.get()) f.wave = m->curWave;
    break;
  default:
    if (GangsterManagerS* m = GangsterManagerS::gangsterManagerScript.get()) f.wave = m->curWave;
    f.total = GangsterManagerS::gCountOneLevel_DefaultMode;
    f.timeLimit = GangsterManagerS::timeLimit;
    break;
  }
  return f;
}

} // namespace

std::string RunReport::format(const Result& r) {
  if (r.survived)
    return "survived mode=" + r.mode + " map=" + std::to_string(r.map) +
           " waves=" + std::to_string(r.waves) + " kills=" + std::to_string(r.kills);
  return std::string(r.win ? "win" : "lose") + " mode=" + r.mode + " map=" + std::to_string(r.map) +
         " level=" + std::to_string(r.level) + " kills=" + std::to_string(r.kills) +
         " headshots=" + std::to_string(r.headshots) + " coins=" + std::to_string(r.coins) +
         " accuracy=" + engine::text::formatFixed(r.accuracy, 2) +
         " time=" + engine::text::formatFixed(r.time, 1) + "s" +
         (r.win ? "" : " reason=" + r.reason) +
         (r.revives > 0 ? " revives=" + std::to_string(r.revives) : "") +
         (r.mode == gameModeName(GameMode::EliteMode) ? " waves=" + std::to_string(r.waves) : "");
}

void RunReport::print(const std::string& line) {
  std::fprintf(m_out, "%s\n", line.c_str());
  std::fflush(m_out);
}

void RunReport::note(const std::string& line) {
  print("[" + engine::text::formatFixed(gameTime(), 1) + "s] " + line);
}

void RunReport::frame() {
  // Causes come first: the kill that ends a mission before the result screen it brings, and a
  // mission's start after the screen it starts on.
  watchMission();
  watchScreen();
  if (startMission()) watchMission();
}

void RunReport::watchScreen() {
  auto scene = engine::World::get().activeScene();
  std::string screen = scene.name + " " + gameStateName(GameR::gameState);
  if (screen == m_screen) return;
  m_screen = screen;
  note("screen " + screen);
}

void RunReport::watchMission() {
  GameManagerR* manager = GameR::gameManager.get();
  PlayerR* player = PlayerRManager::GetPlayer();
  GangsterManagerS* waves = GangsterManagerS::gangsterManagerScript.get();
  if (!manager || !player) return;

  if (m_coins >= 0 && player->coins != m_coins) {
    int d = player->coins - m_coins;
    note("coins " + std::string(d > 0 ? "+" : "") + std::to_string(d) + " (total " +
         std::to_string(player->coins) + ")");
  }
  m_coins = player->coins;

  // A new map scene (the next level, a restart) brings a new manager: a new mission.
  if (m_mission && waves != m_waves) endMission();
  m_waves = waves;
  if (!waves || !m_mission) return;
  watchEvents(*manager, *player);
}

bool RunReport::startMission() {
  GameManagerR* manager = GameR::gameManager.get();
  // A mission runs from the first frame the HUD is up in a map scene.
  if (m_mission || !manager || !PlayerRManager::GetPlayer() || !m_waves ||
      GameR::gameState != GameState::GAMEPLAY || manager->bGameOver)
    return false;
  PlayerR* player = PlayerRManager::GetPlayer();
  m_mission = Mission{};
  m_mission->start = gameTime();
  m_wave = 0;
  m_kills = figures().kills;
  m_headshots = figures().headshots;
  m_rescued = figures().rescued;
  m_bombs = figures().bombs;
  m_blood = player->blood;
  m_bullets = -1;
  m_crystal = ZombieQModeManager::crystalBlood;
  m_weapon = nullptr;
  m_nextProgress = gameTime() + 10.0;
  note("mission start: " + gameModeName(GameR::modeManager->curMode) + " map " +
       std::to_string(GameR::mapManager->GetCurMapIndex()) + " level " +
       std::to_string(figures().level));
  return true;
}

void RunReport::watchEvents(const GameManagerR& manager, const PlayerR& player) {
  Figures now = figures();
  if (now.wave != m_wave) {
    m_wave = now.wave;
    note("wave " + std::to_string(m_wave));
    if (currentMode() == GameMode::ZombieMode &&
        ZombieQModeManager::killedCount >=
            ZombieQModeManager::zombiesCount + ZombieQModeManager::mediumBossCount)
      note("boss warning");
  }
  watchHorde();
  if (!m_mission) return;
  int kills = now.kills;
  int heads = now.headshots;
  if (kills > m_kills) {
    bool head = heads > m_headshots;
    note("kill " + std::to_string(kills) + (head ? " (head shot)" : ""));
  }
  m_kills = kills;
  m_headshots = heads;
  watchWaveGoal(now.wave);
  if (!m_mission) return;
  if (now.rescued > m_rescued) note("rescue " + std::to_string(now.rescued));
  m_rescued = now.rescued;
  // A bomb gone while the mission runs was defused; a lost mission blows up the rest.
  if (now.bombs >= 0 && m_bombs > now.bombs && !manager.bGameOver)
    note("defuse (" + std::to_string(now.bombs) + " left)");
  m_bombs = now.bombs;
  // Damage is told once it shows at the line's precision: a graze too small to show adds up with
  // the next one, so a player left with a trace of health dies without a "damage 0.0" line. A
  // lost mission's health may still settle after the end: that is no damage taken.
  float taken = m_blood - player.blood;
  if (taken >= kShownDamage && !m_mission->over) {
    note("damage " + engine::text::formatFixed(taken, 1) + " (health " +
         engine::text::formatFixed(player.blood, 1) + ")");
    m_blood = player.blood;
  } else if (taken < 0 || m_mission->over) {
    m_blood = player.blood;
  }

  if (WeaponBehavior* gun = heldWeapon()) {
    if (gun == m_weapon && gun->bulletsLeft > m_bullets && m_bullets >= 0 && !m_mission->over)
      note("reload");
    m_weapon = gun;
    m_bullets = gun->bulletsLeft;
  }

  if (m_progress && !m_mission->over && gameTime() >= m_nextProgress) {
    m_nextProgress += 10.0;
    double left = now.timeLimit - (gameTime() - m_mission->start);
    std::string clock = now.timeLimit > 0
                            ? ", " + engine::text::formatFixed(left > 0 ? left : 0.0, 0) + " s left"
                            : "";
    note("progress: wave " + std::to_string(m_wave) + ", kills " + std::to_string(kills) + "/" +
         std::to_string(now.total) + ", health " + engine::text::formatFixed(player.blood, 0) +
         clock);
  }

  // A revive leaves the game manager's end flags set until the mission ends again, so the
  // ends are told by the result screen's own latch.
  bool ended = OverUI::missionEnded();
  if (ended && !m_mission->over) {
    recordEnd();
    if (!m_mission->result.win) note("mission lost (" + m_mission->result.reason + ")");
  } else if (!ended && m_mission->over) {
    // A revive: the same mission goes on.
    m_mission->over = false;
    ++m_mission->result.revives;
    note("revived");
  }
}

void RunReport::watchHorde() {
  GameMode mode = currentMode();
  if (mode == GameMode::ZombieMode) {
    float crystal = ZombieQModeManager::crystalBlood;
    if (crystal < m_crystal - 1e-3f)
      note("crystal -" + engine::text::formatFixed(m_crystal - crystal, 1) + " (health " +
           engine::text::formatFixed(crystal, 1) + ")");
    m_crystal = crystal;
  }
}

void RunReport::watchWaveGoal(int wave) {
  if (currentMode() != GameMode::EliteMode || m_waveGoal <= 0 || m_mission->over) return;
  EliteQModeManager* elite = EliteQModeManager::eliteQModeManager.get();
  if (!elite || wave < m_waveGoal || elite->aliveCount() > 0) return;
  recordEnd();
  m_mission->result.survived = true;
  note("wave " + std::to_string(wave) + " cleared");
  endMission();
}

void RunReport::recordEnd() {
  GameManagerR* manager = GameR::gameManager.get();
  PlayerR* player = PlayerRManager::GetPlayer();
  Result& r = m_mission->result;
  r.win = manager->bWin;
  r.mode = gameModeName(GameR::modeManager->curMode);
  r.map = GameR::mapManager->GetCurMapIndex();
  Figures now = figures();
  r.level = now.level;
  r.kills = now.kills;
  r.headshots = now.headshots;
  r.coins = GameManagerR::rewardCoins;
  r.accuracy = player->shootCount > 0 ? static_cast<double>(player->shoothited) /
                                            static_cast<double>(player->shootCount)
                                      : 0.0;
  r.time = gameTime() - m_mission->start;
  // The result screen tells a time-up from a death by the reason the mission ended with.
  OverUI* screen = OverUI::overUIScript.get();
  bool timeUp = screen ? screen->reason == 1 : player->blood > 0;
  r.reason = r.win ? "" : timeUp ? "time" : "killed";
  r.waves = now.wave;
  m_mission->over = true;
  m_mission->ended = true;
}

void RunReport::endMission() {
  if (!m_mission) return;
  if (m_mission->ended) {
    // Revived and then left before it ended again: a loss the player gave up.
    if (!m_mission->over) {
      Result& r = m_mission->result;
      r.win = false;
      r.reason = "quit";
      r.time = gameTime() - m_mission->start;
      // The play after the revive counts too: the figures are those of the mission's end, as
      // the kill lines told them, not those of the death before the revive.
      Figures now = figures();
      r.kills = now.kills;
      r.headshots = now.headshots;
      r.waves = now.wave;
      r.coins = GameManagerR::rewardCoins;
    }
    m_results.push_back(m_mission->result);
    print("mission " + std::to_string(m_results.size()) + ": " + format(m_results.back()));
  }
  m_mission.reset();
}

void RunReport::finish() {
  endMission();
}
