/*
 * Runs a bomb mission as a series of opponent waves, leaving the building, counting and steering
 * of a wave to the shared wave_plan functions. CreateQGangsters loads the level's numbers into the
 * statics, zeroes the counters and builds the first wave. After that CheckQGangsters takes the
 * census: it schedules CreateQG by name while kills are still owed, declares the win once they are
 * reached, and otherwise tops up the quotas. Bombs ask missionRunsHere() before they react to a
 * loss.
 */
#include "game/missions/break_bomb_mode_manager.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/numerical_break_bomb_mode_manager.h"
#include "game/missions/wave_plan.h"
#include "game/player/player_r_manager.h"
#include "game/state/player_r.h"

int BreakBombModeManager::gangstersCount{};
int BreakBombModeManager::needBreakBombCount{};
int BreakBombModeManager::hasBreakedBombCount{};
float BreakBombModeManager::timeLimit{};
int BreakBombModeManager::curSelectLevel{};
bool BreakBombModeManager::breakingBomb{};
engine::Ref<BreakBombModeManager> BreakBombModeManager::breakBombModeManager;

void BreakBombModeManager::resetStatics() {
  WaveCrew::resetStatics();
  gangstersCount = 0;
  needBreakBombCount = 0;
  hasBreakedBombCount = 0;
  timeLimit = 0;
  // The level goes back to 1, unlike the counters and the static's own initial value, which are
  // zero.
  curSelectLevel = 1;
  breakingBomb = false;
  breakBombModeManager.reset();
}

void BreakBombModeManager::describe(engine::ClassBuilder<BreakBombModeManager>& c) {
  c.method("CreateQGangsters", &BreakBombModeManager::CreateQGangsters)
      .method("CreateQG", &BreakBombModeManager::CreateQG)
      .field("gangsterAK47", &BreakBombModeManager::gangsterAK47)
      .field("gangsterM4", &BreakBombModeManager::gangsterM4)
      .field("bombPref", &BreakBombModeManager::bombPref);
}

void BreakBombModeManager::awake() {
  breakBombModeManager = this;
  player = engine::World::get().findWithTag("Player");
}

void BreakBombModeManager::onDestroy() {
  // Clears the static only while it still points here, so a manager that registered later keeps
  // its place.
  if (breakBombModeManager == this) breakBombModeManager.reset();
}

bool BreakBombModeManager::missionRunsHere() {
  BreakBombModeManager* m = breakBombModeManager.get();
  return m && m->missionStarted;
}

// Starts a mission. curSelectLevel must be chosen before the call, since the kill target, the time
// limit and the bomb count are all looked up from it here.
void BreakBombModeManager::CreateQGangsters() {
  gangstersList.clear();
  bombsList.clear();
  gPoints.clear();
  if (PlayerR* p = PlayerRManager::player.get()) {
    p->shootCount = 0;
    p->shoothited = 0;
  }
  int level = curSelectLevel;
  gangstersCount = NumericalBreakBombModeManager::getGangstersCount(level);
  timeLimit = static_cast<float>(NumericalBreakBombModeManager::getTimeLimit(level));
  needBreakBombCount = NumericalBreakBombModeManager::getNeedBreakBombCount(level);
  hasBreakedBombCount = 0;
  curWave = 0;
  headshots = 0;
  killedCount = 0;
  missionStarted = true;
  // The first wave is built after the level's numbers are loaded and the counters zeroed, because
  // buildWave is handed this manager to work on.
  CreateQG();
  playTime = engine::Time::time();
  if (PlayUI* hud = PlayUI::playUIScript.get()) hud->StartShowTime();
}

void BreakBombModeManager::CreateQG() {
  wave_plan::buildWave(*this, false, [this](glm::vec3 at) { return spawn(at); });
}

void BreakBombModeManager::MakeGangsters(float x, float y, float z) {
  // A failed spawn adds no entry, so the census has no empty place to deal with.
  if (engine::GameObject* o = spawn({x, y, z})) gangstersList.emplace_back(o);
}

engine::GameObject* BreakBombModeManager::spawn(glm::vec3 at) {
  return wave_plan::spawnTerrorist(gangsterAK47, gangsterM4, at, GameMode::BreakBomb,
                                   static_cast<float>(ai));
}

// With a target of 10 and nobody alive, 6 kills schedule another wave, while 10 declare the win
// and return before the quotas and the HUD are touched.
bool BreakBombModeManager::CheckQGangsters() {
  wave_plan::Census c = wave_plan::census(gangstersList, false);
  wave_plan::logCensus(c, killedCount, gangstersCount);
  if (c.alive == 0) {
    if (killedCount < gangstersCount) {
      // The wave is called by its registered name, so this string must match the one in
      // describe().
      engine::World::get().invoke(*this, "CreateQG", wave_plan::kNextWaveDelay);
    } else {
      wave_plan::declareWin();
      return true;
    }
  }
  CheckAI(c.fighting, c.randomWalk, c.hide);
  wave_plan::refreshHud();
  return false;
}

void BreakBombModeManager::CheckAI(int localFightingGCount, int localRandomWalkGCount,
                                   int localHideGCount) {
  wave_plan::Census c;
  c.fighting = localFightingGCount;
  c.randomWalk = localRandomWalkGCount;
  c.hide = localHideGCount;
  wave_plan::fillQuotas(gangstersList,
                        {gCountOneWave, fightingGCount, randomWalkGCount, hideGCount}, c, false);
}

// Draws points without replacement, so two bombs never share one. Needing 3 bombs with 2 points
// places 2.
void BreakBombModeManager::CreateBombs() {
  std::vector<engine::GameObject*> points = RoleI::mapPointGroup("BombBreak");
  if (!bombPref) return;
  for (int i = 0; i < needBreakBombCount && !points.empty(); ++i) {
    int pick = engine::sharedRandom().range(0, static_cast<int>(points.size()));
    // The template's own rotation is kept.
    if (engine::GameObject* b = engine::World::get().instantiate(bombPref)) {
      b->transform().setPosition(points[pick]->transform().position());
      bombsList.emplace_back(b);
    }
    // The point is used up even when the template gave no object, so the loop still ends.
    points.erase(points.begin() + pick);
  }
}

// The win test of CheckQGangsters without its effects: it schedules nothing and declares nothing.
bool BreakBombModeManager::CheckQGangsters2() const {
  return wave_plan::census(gangstersList, false).alive == 0 && killedCount >= gangstersCount;
}

// Distance on the ground plane, height ignored: (0, 5, 0) to (3, 9, 4) gives 5.
float BreakBombModeManager::Distance2Pos(glm::vec3 a, glm::vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}
