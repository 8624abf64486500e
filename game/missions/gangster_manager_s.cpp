/*
 * Runs a sniper mission as a chain of waves. makeGangsters resets the mission's counters and
 * announces the first wave; each announcement sets a timed call that clears the old bodies and
 * puts gangster copies on random points. A dying gangster reports to onGangsterDied, which
 * announces another wave or ends the mission as won. curSelectLevel has to be set before
 * makeGangsters, since quota, time limit and spawn points derive from it. Beside this chain, a
 * per-frame step hands out medical packs.
 */
#include "game/missions/gangster_manager_s.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/missions/gangster_s.h"
#include "game/missions/numerical_break_bomb_mode_manager.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/map_r.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/qdt.h"

engine::Ref<GangsterManagerS> GangsterManagerS::gangsterManagerScript;
int GangsterManagerS::gCountKilled_DefaultMode{};
int GangsterManagerS::gCountOneLevel_DefaultMode{};
int GangsterManagerS::gCountOneWave_DefaultMode{};
float GangsterManagerS::playTime{};
int GangsterManagerS::curSelectLevel{};
float GangsterManagerS::timeLimit{};
int GangsterManagerS::headshots{};

void GangsterManagerS::resetStatics() {
  gangsterManagerScript.reset();
  gCountKilled_DefaultMode = 0;
  gCountOneLevel_DefaultMode = 0;
  gCountOneWave_DefaultMode = 0;
  playTime = 0;
  curSelectLevel = -1;
  timeLimit = 0;
  headshots = 0;
}

namespace {

constexpr int kMaxLevelQuota = 500;
constexpr double kWaveDelay = 3.0;
constexpr float kMedicalDrawInterval = 10.0f;
constexpr float kMedicalHealthLimit = 70.0f;

MapR* currentMap() {
  return GameR::mapManager ? GameR::mapManager->GetCurMap() : nullptr;
}

int currentMapNumber() {
  return GameR::mapManager ? GameR::mapManager->GetCurMapIndex() : 1;
}

// The registry the bootstrap published, else the one the scene created.
GameSoundResPlayR* sounds() {
  if (GameSoundResPlayR* r = GamePlayR::gameSoundResPlay.get()) return r;
  return GameSoundResPlayR::gameSoundResPlayR.get();
}

// Lists the parent before its children. A destroyed child is skipped with its whole subtree, but
// the starting object goes in unchecked.
void collect(engine::GameObject* o, std::vector<engine::GameObject*>& out) {
  out.push_back(o);
  for (engine::GameObject* c : o->children())
    if (!c->isDestroyed()) collect(c, out);
}

} // namespace

void GangsterManagerS::describe(engine::ClassBuilder<GangsterManagerS>& c) {
  c.method("makeGangsters", &GangsterManagerS::makeGangsters)
      .method("makeGangstersWaveDefaultMode", &GangsterManagerS::makeGangstersWaveDefaultMode)
      .method("makeGangstersWaveDelay", &GangsterManagerS::makeGangstersWaveDelay)
      .method("clearDieGangsters", &GangsterManagerS::clearDieGangsters)
      .method("MakeMedical", &GangsterManagerS::MakeMedical)
      .field("gangster", &GangsterManagerS::gangster)
      .field("medical", &GangsterManagerS::medical)
      .field("curWave", &GangsterManagerS::curWave);
}

void GangsterManagerS::awake() {
  gangsterManagerScript = this;
}

void GangsterManagerS::onDestroy() {
  // A later manager may have taken the static over in its awake; that reference must survive this
  // one's destruction.
  if (gangsterManagerScript == this) gangsterManagerScript.reset();
}

void GangsterManagerS::update() {
  MakeMedical();
}

// Levels cycle through the positions: with 3 of them, levels 1, 2, 3 give 0, 1, 2 and level 4
// gives 0 again. The early return keeps the remainder from dividing by zero.
int GangsterManagerS::positionIndex(int level, int playerPosCount) {
  if (playerPosCount <= 0) return 0;
  int l = level < 1 ? 1 : level;
  return (l - 1) % playerPosCount;
}

int GangsterManagerS::currentPositionIndex() {
  MapR* map = currentMap();
  return positionIndex(curSelectLevel, map ? map->playerPosCount : 0);
}

engine::GameObject* GangsterManagerS::levelPointGroup(const char* child) {
  engine::GameObject* root = engine::World::get().findWithTag("GenerateGangstersPoints");
  if (!root) {
    engine::log::warning("no object tagged GenerateGangstersPoints");
    return nullptr;
  }
  std::string path = "Map" + std::to_string(currentMapNumber()) + "/Pos" +
                     std::to_string(currentPositionIndex()) + "/" + child;
  engine::GameObject* group = root->findChild(path);
  if (!group) engine::log::warning("no spawn-point group GenerateGangstersPoints/" + path);
  return group;
}

engine::GameObject* GangsterManagerS::playerStandPoint() {
  engine::GameObject* root = engine::World::get().findWithTag("PlayerPosition");
  if (!root) return nullptr;
  return root->findChild("Map" + std::to_string(currentMapNumber()) + "/PlayerPos" +
                         std::to_string(currentPositionIndex()));
}

std::vector<engine::GameObject*> GangsterManagerS::collectPoints(engine::GameObject* group) {
  std::vector<engine::GameObject*> out;
  if (group) collect(group, out);
  return out;
}

void GangsterManagerS::makeGangsters() {
  MapR* map = currentMap();
  int k = currentPositionIndex();
  // posPlayerAtUp may be shorter than the position count, so a position without an entry counts as
  // not looking down.
  GangsterS::bLookDownMap =
      map && k < static_cast<int>(map->posPlayerAtUp.size()) ? map->posPlayerAtUp[k] : false;
  if (PlayerR* player = PlayerRManager::player.get()) {
    player->shootCount = 0;
    player->shoothited = 0;
  }
  int level = curSelectLevel;
  timeLimit = static_cast<float>(NumericalBreakBombModeManager::getTimeLimit(level));
  playTime = engine::Time::time();
  if (PlayUI* hud = PlayUI::playUIScript.get()) hud->StartShowTime();

  GangsterS::clearPoints();
  curWave = 0;
  gCountKilled_DefaultMode = 0;
  headshots = 0;
  GangsterS::crossFireState = CrossFireState::NO_CrossFire;
  // Level 10 asks for 12 kills, which takes at least three waves of at most 5; from level 498 on
  // the cap of 500 holds.
  gCountOneLevel_DefaultMode = std::min(level + 2, kMaxLevelQuota);
  makeGangstersWaveDefaultMode();
}

void GangsterManagerS::makeGangstersWaveDefaultMode() {
  // The wave size here is still the previous one, as the new size is drawn in the delayed step. At
  // level 5 after a wave of 4 the bound is 1.5, and a draw from 1 to 1.5 is cut to 1.
  float bound = std::min(static_cast<float>(curSelectLevel) * 0.1f + 1.0f,
                         static_cast<float>(gCountOneWave_DefaultMode));
  // The random range takes its ends in either order, so a bound below 1 draws from [b, 1].
  GangsterS::fightingGCount = static_cast<int>(engine::sharedRandom().range(1.0f, bound));
  curWave += 1;
  if (QDT* q = QDT::qdt.get()) q->ShowRounds(std::to_string(curWave));
  if (GameSoundResPlayR* s = sounds()) s->PlayNextWave();
  // Called by name, so the string must stay the one registered in describe.
  engine::World::get().invoke(*this, "makeGangstersWaveDelay", kWaveDelay);
}

void GangsterManagerS::makeGangstersWaveDelay() {
  int size = engine::sharedRandom().range(4, 6);
  gCountOneWave_DefaultMode = size;
  // The last wave shrinks to what the quota still needs: quota 7 with 5 killed and a size of 4
  // places 2. The static keeps the drawn 4.
  int count = std::min(size, gCountOneLevel_DefaultMode - gCountKilled_DefaultMode);
  GangsterS::ResetGangster();
  // Must come before the placing, because the sweep goes by tag and would take the new gangsters
  // too.
  clearDieGangsters();

  // The group object is itself a candidate: with 5 childless children there are 6 points.
  std::vector<engine::GameObject*> points = collectPoints(levelPointGroup("FreePoint"));
  engine::log::info("GangstersPoint" + std::to_string(currentMapNumber()));
  if (points.empty()) return;
  if (!gangster) {
    engine::log::error("GangsterManagerS has no gangster template");
    return;
  }
  // Each point is used once per wave. With too few points the wave is smaller, and since the quota
  // goes by kills, a later wave makes up the rest.
  for (int i = 0; i < count && !points.empty(); ++i) {
    int pick = engine::sharedRandom().range(0, static_cast<int>(points.size()));
    glm::vec3 at = points[pick]->transform().position();
    engine::World::get().instantiate(gangster, at, glm::quat(1, 0, 0, 0));
    points.erase(points.begin() + pick);
  }
}

void GangsterManagerS::clearDieGangsters() {
  engine::World& world = engine::World::get();
  for (engine::GameObject* o : world.findAllWithTag("GangstersDeath")) world.destroy(o);
  for (engine::GameObject* o : world.findAllWithTag("Gangsters")) world.destroy(o);
}

void GangsterManagerS::onGangsterDied() {
  // The dying gangster must have lost this tag already, or it would be found here and no further
  // wave or win would follow.
  if (engine::World::get().findWithTag("Gangsters")) return;
  if (gCountKilled_DefaultMode < gCountOneLevel_DefaultMode) {
    makeGangstersWaveDefaultMode();
    return;
  }
  if (GameManagerR* gm = GameR::gameManager.get()) {
    gm->bGameOver = true;
    gm->bWin = true;
  }
  if (OverUI* over = OverUI::overUIScript.get()) over->ShowGameOver(0);
}

void GangsterManagerS::MakeMedical() {
  if (GameR::gameState != GameState::GAMEPLAY) return;
  float now = engine::Time::time();
  if (makeMedicalTime == 0) makeMedicalTime = now;
  if (now - makeMedicalTime > kMedicalDrawInterval) {
    // The upper end is excluded, so 6 to 9 out of 0 to 9 win: 4 draws in 10.
    if (engine::sharedRandom().range(0, 10) >= 6) bMakeMedical = true;
    makeMedicalTime = now;
  }
  PlayerR* player = PlayerRManager::player.get();
  // A won draw stays due until the player is hurt but alive, with blood above 0 and at most 70.
  if (!bMakeMedical || !player || player->blood <= 0 || player->blood > kMedicalHealthLimit) return;
  if (!engine::World::get().findWithTag("Medical")) {
    engine::GameObject* point = levelPointGroup("Medical");
    if (point && medical)
      engine::World::get().instantiate(medical, point->transform().position(),
                                       point->transform().rotation());
  }
  // The due pack is used up even when one already lies in the scene or no point was found; the
  // next needs a new draw.
  bMakeMedical = false;
}
