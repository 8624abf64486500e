/*
 * Runs a zombie mission as a chain of waves. CreateQZombies reads the level's numbers, sets the
 * static counters and the crystal's health, and builds the first wave; CreateQZ picks the phase
 * from the kill count and spawns it; CheckQZombies then schedules the next CreateQZ or declares
 * the win. CreateQZombies has to come first, because the later steps work from the counters it
 * sets. TargetCamera reads the same crystal health every frame and ends the mission as lost when
 * it drops below zero.
 */
#include "game/missions/zombie_q_mode_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/numerical_zombie_mode_manager.h"
#include "game/missions/role_i.h"
#include "game/missions/wave_plan.h"
#include "game/missions/zombie_q.h"
#include "game/player/player_r_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/map_manager_r.h"
#include "game/state/mode_manager_r.h"
#include "game/state/player_r.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/qdt.h"

int ZombieQModeManager::curSelectLevel{};
engine::Ref<engine::GameObject> ZombieQModeManager::destroyObjPos;
int ZombieQModeManager::zombiesCount{};
int ZombieQModeManager::mediumBossCount{};
int ZombieQModeManager::bossCount{};
int ZombieQModeManager::curWave{};
int ZombieQModeManager::headshots{};
int ZombieQModeManager::killedCount{};
float ZombieQModeManager::crystalBlood{};
float ZombieQModeManager::fullCrystalBlood{};
float ZombieQModeManager::playTime{};
engine::Ref<ZombieQModeManager> ZombieQModeManager::zombieQModeManager;
float TargetCamera::sliderValue{};

// Static members outlive the scene's components, so a fresh start has to put them back by hand:
// level 1 and a crystal at 100 of 100.
void ZombieQModeManager::resetStatics() {
  curSelectLevel = 1;
  destroyObjPos.reset();
  zombiesCount = 0;
  mediumBossCount = 0;
  bossCount = 0;
  curWave = 0;
  headshots = 0;
  killedCount = 0;
  crystalBlood = 100;
  fullCrystalBlood = 100;
  playTime = 0;
  zombieQModeManager.reset();
}

void TargetCamera::resetStatics() {
  sliderValue = 0;
}

namespace {

constexpr float kBossReach = 2.5f;

engine::Random& rnd() {
  return engine::sharedRandom();
}

} // namespace

// CheckQZombies schedules "CreateQZ" by its string, so the name registered here and the one in
// that call must stay the same.
void ZombieQModeManager::describe(engine::ClassBuilder<ZombieQModeManager>& c) {
  c.method("CreateQZombies", &ZombieQModeManager::CreateQZombies)
      .method("CreateQZ", &ZombieQModeManager::CreateQZ)
      .method("CheckQZombies", &ZombieQModeManager::CheckQZombies)
      .field("zombies1", &ZombieQModeManager::zombies1)
      .field("zombies2", &ZombieQModeManager::zombies2)
      .field("bosss", &ZombieQModeManager::bosss)
      .field("destroyEffect", &ZombieQModeManager::destroyEffect);
}

void ZombieQModeManager::awake() {
  zombieQModeManager = this;
}

void ZombieQModeManager::onDestroy() {
  // Cleared only while it still points at this object, so a manager destroyed late does not wipe
  // the reference a newer one set in its awake.
  if (zombieQModeManager == this) zombieQModeManager.reset();
}

void ZombieQModeManager::CreateQZombies() {
  int level = curSelectLevel;
  zombiesCount = NumericalZombieModeManager::getEnemyCountUnBoss(level);
  mediumBossCount = NumericalZombieModeManager::getEnemyCountMediumBoss(level);
  bossCount = NumericalZombieModeManager::getEnemyCountBoss(level);
  playTime = engine::Time::time();
  if (PlayerR* p = PlayerRManager::player.get()) {
    p->shootCount = 0;
    p->shoothited = 0;
  }
  zCountOneWave = 0;
  curWave = 0;
  headshots = 0;
  killedCount = 0;
  PlayerR* player = PlayerRManager::player.get();
  // The crystal gets 100 plus the defence figure for the player's level and the mission level;
  // without a player, level 0 is used. Current and full health start equal, so the share
  // TargetCamera publishes begins at 1.
  crystalBlood =
      100 + NumericalZombieModeManager::getPlayerDefense(player ? player->level : 0, level);
  fullCrystalBlood = crystalBlood;
  // Lets TargetCamera act on the crystal; by now any health left over from an earlier mission has
  // been overwritten.
  m_started = true;
  destroyObjPos.reset();
  // The spot belongs to the current map: index 2 looks for "Map2/DestroyObjPos" under the tagged
  // root. Without a map manager, map 1 is assumed.
  if (engine::GameObject* root = engine::World::get().findWithTag("GenerateGangstersPoints")) {
    int n = GameR::mapManager ? GameR::mapManager->GetCurMapIndex() : 1;
    destroyObjPos = root->findChild("Map" + std::to_string(n) + "/DestroyObjPos");
  }
  if (engine::GameObject* spot = destroyObjPos.get()) {
    if (destroyEffect)
      engine::World::get().instantiate(destroyEffect, spot->transform().position(),
                                       spot->transform().rotation());
  } else {
    engine::log::warning("no DestroyObjPos on this map: the zombies have no crystal to reach");
  }
  CreateQZ();
}

// The phase follows from killedCount alone: the running total up to a phase, less the kills so
// far, is what that phase still owes. With 10 first-phase and 5 second-phase zombies, 8 kills
// leave 2 of the first phase; at 10 kills the first test gives 0 and the second leaves 5.
void ZombieQModeManager::CreateQZ() {
  if (GameManagerR* gm = GameR::gameManager.get()) gm->ClearAll();
  curWave += 1;
  QDT* q = QDT::qdt.get();
  if (q) q->ShowRounds(std::to_string(curWave));
  std::vector<engine::GameObject*> points = RoleI::mapPointGroup("FreePoint");
  // The upper bound is exclusive, as the point index in spawn also relies on, so this draws 3 to
  // 5. The size is drawn anew for each phase tried.
  zCountOneWave = rnd().range(3, 6);
  int n = std::min(zombiesCount - killedCount, zCountOneWave);
  // Returning here keeps phases apart: the last wave of a phase may be smaller than the drawn size
  // and is not topped up from the next one.
  if (n > 0) return spawn(zombies1, n, ZMB::MediumBoss, ZType::Zombie1, points);
  zCountOneWave = rnd().range(4, 6);
  n = std::min(zombiesCount + mediumBossCount - killedCount, zCountOneWave);
  if (n > 0) return spawn(zombies2, n, ZMB::Zombie, ZType::Zombie2, points);
  if (q) q->ShowWarning();
  zCountOneWave = rnd().range(3, 5);
  n = std::min(totalCount() - killedCount, zCountOneWave);
  if (n > 0) spawn(bosss, n, ZMB::Boss, ZType::Boss, points);
}

void ZombieQModeManager::spawn(const std::vector<engine::TemplateRef>& pool, int n, ZMB zmb,
                               ZType zType, const std::vector<engine::GameObject*>& points) {
  if (pool.empty() || points.empty()) {
    engine::log::warning(std::string("zombie wave without ") +
                         (pool.empty() ? "templates" : "spawn points") + ": nothing spawns");
    return;
  }
  // One level plays one template of each phase.
  int count = static_cast<int>(pool.size());
  // The level wraps round the pool, and adding count keeps the index valid for a level below 1.
  // With 3 templates, level 5 takes index 1 and level 0 takes (-1 + 3) % 3 = 2.
  const engine::TemplateRef& tpl =
      pool[static_cast<size_t>(((curSelectLevel - 1) % count + count) % count)];
  if (!tpl) {
    engine::log::warning("an empty zombie template");
    return;
  }
  bool boss = zmb == ZMB::Boss;
  for (int i = 0; i < n; ++i) {
    // Each zombie draws its own point: two may share one.
    engine::GameObject* at =
        points[static_cast<size_t>(rnd().range(0, static_cast<int>(points.size())))];
    engine::GameObject* o =
        engine::World::get().instantiate(tpl, at->transform().position(), glm::quat(1, 0, 0, 0));
    ZombieQ* z = o ? o->get<ZombieQ>() : nullptr;
    if (!z) {
      engine::log::warning("a zombie template without a ZombieQ");
      // A copy without a ZombieQ could not enter zombiesList or be counted by the census, so it is
      // removed and the wave comes out one smaller.
      if (o) engine::World::get().destroy(o);
      continue;
    }
    if (boss)
      z->SetRoarTime(1, 4);
    else
      z->SetRoarTime(7, 15);
    RoleImp::SetPlayerTag("Player");
    RoleImp::SetTowardTag("TowardTo");
    z->zmb = zmb;
    z->zType = zType;
    if (boss) z->SetReachTargetDistance(kBossReach);
    // Comes after rank, kind and reach are set, so the zombie enters its first state with them in
    // place.
    z->ChangeRoleState(RoleState::FindingDestroyObj);
    zombiesList.emplace_back(z);
  }
}

// The list also keeps zombies of earlier waves, so an entry counts only while its reference holds
// and its state is not Die; a boss's remaining body does not hold up the next wave. The last kill
// must already be in killedCount here: at 11 of 12 another wave is scheduled, at 12 the mission is
// won.
void ZombieQModeManager::CheckQZombies() {
  int alive = 0;
  for (const auto& z : zombiesList)
    if (z && z->roleState != RoleState::Die) alive += 1;
  if (alive > 0) return;
  if (killedCount < totalCount())
    engine::World::get().invoke(*this, "CreateQZ", wave_plan::kNextWaveDelay);
  else
    wave_plan::declareWin();
}

// --- TargetCamera ---

void TargetCamera::describe(engine::ClassBuilder<TargetCamera>& c) {
  c.field("rotationSpeed", &TargetCamera::rotationSpeed);
}

void TargetCamera::update() {
  ZombieQModeManager* m = ZombieQModeManager::zombieQModeManager.get();
  // The crystal's health is static: only a mission begun in this scene may lose by it.
  bool guarded = m && m->missionStarted() && GameR::modeManager &&
                 GameR::modeManager->curMode == GameMode::ZombieMode;
  if (!guarded) return;
  float blood = ZombieQModeManager::crystalBlood;
  // The test is strict, so a crystal at exactly 0 still stands. bLive drops before anything else,
  // which keeps the loss to one run; later frames go on to the slider update.
  if (blood < 0 && bLive) {
    bLive = false;
    // One end per mission: a crystal falling after the end changes nothing.
    if (OverUI::missionEnded()) return;
    if (GameManagerR* gm = GameR::gameManager.get()) {
      gm->bGameOver = true;
      gm->bWin = false;
    }
    if (PlayerR* p = PlayerRManager::player.get()) p->blood = 0;
    if (OverUI* over = OverUI::overUIScript.get()) over->ShowGameOver(1);
    return;
  }
  if (blood != preBlood) {
    float full = ZombieQModeManager::fullCrystalBlood;
    // Health 60 of 120 gives 0.5; a full health of 0 gives 0 instead of a division by zero.
    sliderValue = full > 0 ? blood / full : 0.0f;
    preBlood = blood;
  }
}
