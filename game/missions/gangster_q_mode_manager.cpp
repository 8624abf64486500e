/*
 * Runs a mission as a loop of waves. CreateQGangsters zeroes the mission's counters and builds the
 * first wave; each CheckQGangsters then takes a census of gangstersList and schedules another
 * CreateQG, declares the win or just tops up the behaviour quotas. The wave rules sit in
 * wave_plan, which works on this object's lists and counts, while the code here supplies the
 * spawner and the kill total.
 */
#include "game/missions/gangster_q_mode_manager.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/missions/break_bomb_mode_manager.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/missions/mission_lookups.h"
#include "game/missions/wave_plan.h"
#include "game/player/player_r_manager.h"
#include "game/state/mode_manager_r.h"
#include "game/state/player_r.h"

int GangsterQModeManager::gangstersCount{};
int GangsterQModeManager::eCount{};
engine::Ref<GangsterQModeManager> GangsterQModeManager::gangsterQModeManager;

// Has to run before a mission: the definitions above start both totals at 0, and with 0 to kill
// the first empty census would already be a win.
void GangsterQModeManager::resetStatics() {
  WaveCrew::resetStatics();
  gangstersCount = 2;
  eCount = 2;
  gangsterQModeManager.reset();
}

void GangsterQModeManager::describe(engine::ClassBuilder<GangsterQModeManager>& c) {
  c.method("CreateQGangsters", &GangsterQModeManager::CreateQGangsters)
      .method("CreateQG", &GangsterQModeManager::CreateQG)
      .method("CheckQGangsters", &GangsterQModeManager::CheckQGangsters)
      .field("gangsterAK47", &GangsterQModeManager::gangsterAK47)
      .field("gangsterM4", &GangsterQModeManager::gangsterM4);
}

void GangsterQModeManager::awake() {
  gangsterQModeManager = this;
}

void GangsterQModeManager::onDestroy() {
  // Another manager may have published itself since, and its link must survive this one's end.
  if (gangsterQModeManager == this) gangsterQModeManager.reset();
}

void GangsterQModeManager::CreateQGangsters() {
  HostageRescueModeManager::rescueingHostag = false;
  BreakBombModeManager::breakingBomb = false;
  gPoints.clear();
  playTime = engine::Time::time();
  if (PlayerR* p = PlayerRManager::player.get()) {
    p->shootCount = 0;
    p->shoothited = 0;
  }
  curWave = 0;
  headshots = 0;
  killedCount = 0;
  // The setting is copied at the start, so a later change of eCount leaves the running mission's
  // total alone.
  gangstersCount = eCount;
  CreateQG();
}

void GangsterQModeManager::CreateQG() {
  wave_plan::buildWave(*this, true, [this](glm::vec3 at) { return spawn(at.x, at.y, at.z); });
}

void GangsterQModeManager::MakeGangsters(float x, float y, float z) {
  if (engine::GameObject* o = spawn(x, y, z)) gangstersList.emplace_back(o);
}

engine::GameObject* GangsterQModeManager::spawn(float x, float y, float z) {
  if (missionLookups::currentMode() != GameMode::CompetitiveMode) return nullptr;
  return wave_plan::spawnTerrorist(gangsterAK47, gangsterM4, {x, y, z}, GameMode::CompetitiveMode,
                                   static_cast<float>(ai));
}

void GangsterQModeManager::CheckQGangsters() {
  wave_plan::Census c = wave_plan::census(gangstersList, false);
  wave_plan::logCensus(c, killedCount, gangstersCount);
  // With 2 to kill and 1 killed, an empty field schedules another wave; at 2 killed it is the win.
  if (c.alive == 0) {
    if (killedCount < gangstersCount)
      engine::World::get().invoke(*this, "CreateQG", wave_plan::kNextWaveDelay);
    else
      wave_plan::declareWin();
  }
  CheckAI(c.fighting, c.randomWalk, c.hide);
  wave_plan::refreshHud();
}

void GangsterQModeManager::CheckAI(int localFightingGCount, int localRandomWalkGCount,
                                   int localHideGCount) {
  wave_plan::Census c;
  c.fighting = localFightingGCount;
  c.randomWalk = localRandomWalkGCount;
  c.hide = localHideGCount;
  wave_plan::fillQuotas(gangstersList,
                        {gCountOneWave, fightingGCount, randomWalkGCount, hideGCount}, c, false);
}
