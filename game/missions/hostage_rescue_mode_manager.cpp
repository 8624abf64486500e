/*
 * Runs the hostage rescue mission, won when the gangsters are killed and the hostages freed.
 * CreateQGangsters resets the run, loads the level's figures, then starts the first wave, the
 * hostages and a routine that looks about once a second for a hostage near the player.
 * CheckQGangsters watches the kills, and CheckHostage is called by a hostage that has stood up;
 * each tests the other side before declaring the win, so whichever side finishes last ends the
 * mission. The level, targets and rescue count are static.
 */
#include "game/missions/hostage_rescue_mode_manager.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/hostage.h"
#include "game/missions/numerical_hostage_rescue_mode_manager.h"
#include "game/missions/terrorist_for_resued_hostage.h"
#include "game/missions/wave_plan.h"
#include "game/player/player_r_manager.h"
#include "game/state/player_r.h"
#include "ui/ingame/ui_helpers.h"

int HostageRescueModeManager::gangstersCount{};
int HostageRescueModeManager::needRescueHostageCount{};
int HostageRescueModeManager::hasRescueHostageCount{};
float HostageRescueModeManager::timeLimit{};
int HostageRescueModeManager::curSelectLevel{};
bool HostageRescueModeManager::rescueingHostag{};
engine::Ref<HostageRescueModeManager> HostageRescueModeManager::hostageRescueModeManager;

void HostageRescueModeManager::resetStatics() {
  WaveCrew::resetStatics();
  gangstersCount = 0;
  needRescueHostageCount = 0;
  hasRescueHostageCount = 0;
  timeLimit = 0;
  // CreateQGangsters reads this, so a run started after a reset with no level chosen uses level 2.
  curSelectLevel = 2;
  rescueingHostag = false;
  hostageRescueModeManager.reset();
}

namespace {

constexpr float kRescueDistance = 2.5f;
constexpr const char* kWatcher = "CheckRescuedHostage";
constexpr const char* kNextHostageToast =
    "Rescue Hostage Sccessfully\r\n,Please Rescue Next Hostage";

// Null for an emptied reference as well as for an object without a Hostage, so callers need one
// test.
Hostage* hostageOf(const engine::Ref<engine::GameObject>& o) {
  return o ? o->get<Hostage>() : nullptr;
}

} // namespace

void HostageRescueModeManager::describe(engine::ClassBuilder<HostageRescueModeManager>& c) {
  c.method("CreateQGangsters", &HostageRescueModeManager::CreateQGangsters)
      .method("CreateQG", &HostageRescueModeManager::CreateQG)
      .routine(kWatcher, &HostageRescueModeManager::CheckRescuedHostage)
      .field("gangsterAK47", &HostageRescueModeManager::gangsterAK47)
      .field("gangsterM4", &HostageRescueModeManager::gangsterM4)
      .field("hostagePref", &HostageRescueModeManager::hostagePref);
}

void HostageRescueModeManager::awake() {
  hostageRescueModeManager = this;
  player = engine::World::get().findWithTag("Player");
}

void HostageRescueModeManager::onDestroy() {
  // Clears the reference only if it still points here; another manager may have registered itself
  // in awake since.
  if (hostageRescueModeManager == this) hostageRescueModeManager.reset();
}

void HostageRescueModeManager::CreateQGangsters() {
  hostagesList.clear();
  gPoints.clear();
  if (PlayerR* p = PlayerRManager::player.get()) {
    p->shootCount = 0;
    p->shoothited = 0;
  }
  TerroristForResuedHostage::resetStatics();
  int level = curSelectLevel;
  curWave = 0;
  // The level's figures have to be in place before the spawning below: CreateHostages loops up to
  // needRescueHostageCount.
  gangstersCount = NumericalHostageRescueModeManager::getGangstersCount(level);
  needRescueHostageCount = NumericalHostageRescueModeManager::getNeedRescueHostageCount(level);
  hasRescueHostageCount = 0;
  timeLimit = static_cast<float>(NumericalHostageRescueModeManager::getTimeLimit(level));
  headshots = 0;
  killedCount = 0;
  CreateQG();
  CreateHostages();
  playTime = engine::Time::time();
  if (PlayUI* hud = PlayUI::playUIScript.get()) hud->StartShowTime();
  // Stopping first keeps a restarted mission from having two watchers at once.
  engine::stop(*this, kWatcher);
  engine::start(*this, kWatcher, CheckRescuedHostage());
}

void HostageRescueModeManager::CreateQG() {
  wave_plan::buildWave(*this, false, [this](glm::vec3 at) { return spawn(at); });
}

void HostageRescueModeManager::MakeGangsters(float x, float y, float z) {
  // A failed spawn returns null and is left out of the list.
  if (engine::GameObject* o = spawn({x, y, z})) gangstersList.emplace_back(o);
}

engine::GameObject* HostageRescueModeManager::spawn(glm::vec3 at) {
  return wave_plan::spawnTerrorist(gangsterAK47, gangsterM4, at, GameMode::HostageRescue,
                                   static_cast<float>(ai));
}

// True means that the gangster side is finished, not that the mission is won. With none alive and
// 6 of 10 killed it books the next wave and returns false; at 10 of 10 it returns true, and if a
// hostage is still captive the win is left to CheckHostage.
bool HostageRescueModeManager::CheckQGangsters() {
  wave_plan::Census c = wave_plan::census(gangstersList, true);
  wave_plan::logCensus(c, killedCount, gangstersCount);
  if (c.alive == 0) {
    if (killedCount < gangstersCount) {
      engine::World::get().invoke(*this, "CreateQG", wave_plan::kNextWaveDelay);
    } else {
      if (CheckHostage2()) wave_plan::declareWin();
      return true;
    }
  }
  CheckAI(c.fighting, c.randomWalk, c.hide, c.nursing);
  wave_plan::refreshHud();
  return false;
}

// Packs the four counts back into a Census for fillQuotas; its other fields keep their defaults.
void HostageRescueModeManager::CheckAI(int localFightingGCount, int localRandomWalkGCount,
                                       int localHideGCount, int localNursedHostageCount) {
  wave_plan::Census c;
  c.fighting = localFightingGCount;
  c.randomWalk = localRandomWalkGCount;
  c.hide = localHideGCount;
  c.nursing = localNursedHostageCount;
  wave_plan::fillQuotas(gangstersList,
                        {gCountOneWave, fightingGCount, randomWalkGCount, hideGCount}, c, true);
}

void HostageRescueModeManager::CreateHostages() {
  std::vector<engine::GameObject*> points = RoleI::mapPointGroup("BombBreak");
  if (!hostagePref) {
    engine::log::warning("HostageRescueModeManager has no hostage template");
    return;
  }
  // Ends early when the points run out: three hostages on two points gives two. The checks count
  // hostagesList and not the target, so they work with those that were really placed.
  for (int i = 0; i < needRescueHostageCount && !points.empty(); ++i) {
    int pick = engine::sharedRandom().range(0, static_cast<int>(points.size()));
    glm::vec3 at = points[pick]->transform().position();
    if (engine::GameObject* h =
            engine::World::get().instantiate(hostagePref, at, glm::quat(1, 0, 0, 0)))
      hostagesList.emplace_back(h);
    // Removing the point keeps two hostages from sharing it. The position was copied above, so the
    // erase does not affect it.
    points.erase(points.begin() + pick);
  }
}

// Recounts the whole list each time instead of adding one, so a repeated call can't inflate the
// total. Entries whose hostage is gone count neither as freed nor as left. True means that none is
// left captive, even if gangsters remain.
bool HostageRescueModeManager::CheckHostage() {
  int freed = 0, left = 0;
  for (const auto& o : hostagesList) {
    Hostage* h = hostageOf(o);
    if (!h) continue;
    if (h->bRescued)
      ++freed;
    else
      ++left;
  }
  hasRescueHostageCount = freed;
  if (left == 0) {
    if (CheckQGangsters2()) wave_plan::declareWin();
    return true;
  }
  uiHelpers::toast(kNextHostageToast);
  wave_plan::refreshHud();
  return false;
}

// Both tests are needed: between two waves nobody is alive although kills are still owed.
bool HostageRescueModeManager::CheckQGangsters2() const {
  return wave_plan::census(gangstersList, true).alive == 0 && killedCount >= gangstersCount;
}

// An empty list passes, so with no hostages placed the kills alone decide.
bool HostageRescueModeManager::CheckHostage2() const {
  for (const auto& o : hostagesList)
    if (Hostage* h = hostageOf(o))
      if (!h->bRescued) return false;
  return true;
}

// Leaves out height, so a hostage on another floor can be in reach. From (0, 5, 0) to (1.5, 0, 2)
// it gives the root of 2.25 + 4, which is 2.5 and just within kRescueDistance.
float HostageRescueModeManager::Distance2Pos(glm::vec3 a, glm::vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

engine::Routine HostageRescueModeManager::CheckRescuedHostage() {
  while (true) {
    if (!player) player = engine::World::get().findWithTag("Player");
    Hostage* found = nullptr;
    glm::vec3 at = player ? player->transform().position() : glm::vec3(0.0f);
    for (const auto& o : hostagesList) {
      Hostage* h = hostageOf(o);
      if (!h || h->bRescued || !player) continue;
      if (Distance2Pos(h->transform().position(), at) <= kRescueDistance) {
        // Takes the first match in list order, which need not be the nearest hostage.
        found = h;
        break;
      }
    }
    QDT* q = QDT::qdt.get();
    if (found) {
      // The flag holds back repeats, so the show call goes out once on coming into range and not
      // on each pass. It is cleared by a pass that finds nobody, which also happens once the
      // hostage counts as rescued.
      if (!rescueingHostag) {
        if (q) q->ShowRescueHostage(true, &found->transform());
        rescueingHostag = true;
      }
    } else {
      if (q) q->ShowRescueHostage(false, nullptr);
      rescueingHostag = false;
    }
    // Sets the pace of the search: the prompt can lag the player's arrival or departure by about a
    // second.
    co_await engine::wait::seconds(1);
  }
}
