/*
 * Keeps an endless series of mixed waves going. CreateQGAndZ resets the counters and builds the
 * first wave; CreateQGZ draws the wave's size and quotas, then spawns opponents on randomly drawn
 * free points. CheckQAndC counts the living, schedules the next CreateQGZ when none are left, and
 * passes its counts to CheckAI, which hands out new states until the quotas are met. gzList ties
 * these together: the spawners fill it, the census and the steering read it, and each new wave
 * clears it.
 */
#include "game/missions/elite_q_mode_manager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/numerical_elite_mode_manager.h"
#include "game/missions/numerical_factory.h"
#include "game/missions/role_i.h"
#include "game/missions/role_imp.h"
#include "game/missions/terrorist.h"
#include "game/missions/wave_plan.h"
#include "game/missions/zombie_q.h"
#include "game/player/player_r_manager.h"
#include "game/state/player_r.h"
#include "ui/ingame/qdt.h"

int EliteQModeManager::gzCount{};
engine::Ref<EliteQModeManager> EliteQModeManager::eliteQModeManager;

void EliteQModeManager::resetStatics() {
  WaveScore::resetStatics();
  gzCount = 0;
  eliteQModeManager.reset();
}

namespace {

// Out of reach of any mission: the elite mission ends only with the player's death.
constexpr int kEndlessCount = 10000000;
// Draws of 0..9 above this make a zombie.
constexpr int kGangsterDraws = 2;

} // namespace

void EliteQModeManager::describe(engine::ClassBuilder<EliteQModeManager>& c) {
  c.method("CreateQGAndZ", &EliteQModeManager::CreateQGAndZ)
      .method("CreateQGZ", &EliteQModeManager::CreateQGZ)
      .method("CheckQAndC", &EliteQModeManager::CheckQAndC)
      .field("gangsterAK47", &EliteQModeManager::gangsterAK47)
      .field("gangsterM4", &EliteQModeManager::gangsterM4)
      .field("zombies", &EliteQModeManager::zombies);
}

void EliteQModeManager::awake() {
  eliteQModeManager = this;
}

void EliteQModeManager::onDestroy() {
  if (eliteQModeManager == this) eliteQModeManager.reset();
}

// RoleImp is asked before RoleI, and changeState uses the same order, so a state is read from and
// written to the same component.
RoleState EliteQModeManager::stateOf(const engine::GameObject& o) {
  if (auto* r = o.get<RoleImp>()) return r->roleState;
  if (auto* t = o.get<RoleI>()) return t->roleState;
  return RoleState::None;
}

void EliteQModeManager::changeState(engine::GameObject& o, RoleState rs) {
  // The return stops here, so an object that has both components is changed through RoleImp alone.
  if (auto* r = o.get<RoleImp>()) return r->ChangeRoleState(rs);
  if (auto* t = o.get<RoleI>()) t->ChangeRoleState(rs);
}

void EliteQModeManager::CreateQGAndZ() {
  gPoints.clear();
  playTime = engine::Time::time();
  if (PlayerR* p = PlayerRManager::player.get()) {
    p->shootCount = 0;
    p->shoothited = 0;
  }
  // Zero, because CreateQGZ raises it before use: the first wave is number 1.
  curWave = 0;
  gzCount = kEndlessCount;
  headshots = 0;
  killedCount = 0;
  CreateQGZ();
  // Steers the first wave at once. If nothing could be spawned, this census finds nobody alive and
  // schedules another build.
  CheckQAndC();
}

void EliteQModeManager::CreateQGZ() {
  if (GameManagerR* gm = GameR::gameManager.get()) gm->ClearAll();
  curWave += 1;
  gzList.clear();
  if (QDT* q = QDT::qdt.get()) q->ShowRounds(std::to_string(curWave));
  // The roaming and hiding quotas passed in are still those of the previous wave; the fields are
  // overwritten only after the draw.
  wave_plan::Quotas q =
      wave_plan::drawQuotas(NumericalEliteModeManager::getZORGCount(curWave),
                            static_cast<float>(ai), randomWalkGZCount, hideGZCount);
  // Set before any spawning, since spawnGangster uses the wave's size to equip a terrorist.
  gzCountOneWave = q.size;
  fightingGZCount = q.fighting;
  randomWalkGZCount = q.randomWalk;
  hideGZCount = q.hide;
  engine::log::info("elite wave " + std::to_string(curWave) + " roaming " +
                    std::to_string(randomWalkGZCount) + " hiding " + std::to_string(hideGZCount));
  gPoints.clear();
  for (engine::GameObject* p : RoleI::mapPointGroup("FreePoint")) gPoints.emplace_back(p);
  // Without spawn points the wave stays empty, though its number has already gone up and the old
  // list is cleared.
  if (gPoints.empty()) return;
  // Never more than the kills still owed: a size of 12 after 30 kills is min(12, 9999970), so 12.
  int n = std::min(q.size, gzCount - killedCount);
  std::vector<engine::GameObject*> free;
  for (auto& p : gPoints)
    if (p) free.push_back(p.get());
  // One opponent per point at most: 12 wanted on 8 free points gives 8.
  for (int i = 0; i < n && !free.empty(); ++i) {
    int pick = engine::sharedRandom().range(0, static_cast<int>(free.size()));
    glm::vec3 at = free[pick]->transform().position();
    MakeGAndZ(at.x, at.y, at.z);
    // Removed whether or not the spawn worked, so a failure costs the wave one opponent instead of
    // being retried.
    free.erase(free.begin() + pick);
  }
}

void EliteQModeManager::MakeGAndZ(float x, float y, float z) {
  // The draw is 0 to 9 and the test is strict, so 0, 1 and 2 give a terrorist.
  if (engine::sharedRandom().range(0, 10) > kGangsterDraws)
    MakeZombie(x, y, z);
  else
    MakeGangster(x, y, z);
}

void EliteQModeManager::MakeGangster(float x, float y, float z) {
  if (engine::GameObject* o = spawnGangster({x, y, z})) gzList.emplace_back(o);
}

void EliteQModeManager::MakeZombie(float x, float y, float z) {
  if (engine::GameObject* o = spawnZombie({x, y, z})) gzList.emplace_back(o);
}

engine::GameObject* EliteQModeManager::spawnGangster(glm::vec3 at) {
  engine::Random& r = engine::sharedRandom();
  // One draw picks both the template pool and, further down, the gun type, so the two always
  // agree: 1 is the M4, 0 the AK47.
  int a = r.range(0, 2);
  const std::vector<engine::TemplateRef>& pool = a == 1 ? gangsterM4 : gangsterAK47;
  if (pool.empty()) {
    engine::log::warning(std::string("no elite gangster templates for the ") +
                         (a == 1 ? "M4" : "AK47"));
    return nullptr;
  }
  const engine::TemplateRef& tpl = pool[r.range(0, static_cast<int>(pool.size()))];
  engine::GameObject* o =
      tpl ? engine::World::get().instantiate(tpl, at, glm::quat(1, 0, 0, 0)) : nullptr;
  Terrorist* t = o ? o->get<Terrorist>() : nullptr;
  if (!t) {
    engine::log::warning("an elite gangster template without a Terrorist");
    // An object without a Terrorist would stand in the scene outside gzList, never counted or
    // steered, so it is removed.
    if (o) engine::World::get().destroy(o);
    return nullptr;
  }
  t->SetGType(a == 1 ? GType::GTM4 : GType::GTAK47);
  RoleI::SetPlayerTag("Player");
  RoleI::SetTowardTag("TowardTo");
  // The numbers depend on the wave's number and size, so both must be current before this call.
  NumericalFactory::EquipZombieEliteModeNumerical(*t, false, curWave, gzCountOneWave);
  return o;
}

engine::GameObject* EliteQModeManager::spawnZombie(glm::vec3 at) {
  if (zombies.empty()) {
    engine::log::warning("no elite zombie templates");
    return nullptr;
  }
  // The index picks the template and also becomes the zombie's type, so the order of the zombies
  // list matters.
  int a = engine::sharedRandom().range(0, static_cast<int>(zombies.size()));
  const engine::TemplateRef& tpl = zombies[a];
  engine::GameObject* o =
      tpl ? engine::World::get().instantiate(tpl, at, glm::quat(1, 0, 0, 0)) : nullptr;
  ZombieQ* z = o ? o->get<ZombieQ>() : nullptr;
  if (!z) {
    engine::log::warning("an elite zombie template without a ZombieQ");
    if (o) engine::World::get().destroy(o);
    return nullptr;
  }
  RoleImp::SetPlayerTag("Player");
  RoleImp::SetTowardTag("TowardTo");
  // Templates past the Boss index count as Boss too, which keeps the cast within the enum.
  z->zType = static_cast<ZType>(std::min(a, static_cast<int>(ZType::Boss)));
  return o;
}

int EliteQModeManager::aliveCount() const {
  int alive = 0;
  for (const auto& o : gzList)
    if (o && stateOf(*o) != RoleState::Die) alive += 1;
  return alive;
}

void EliteQModeManager::CheckQAndC() {
  // A zombie's or a terrorist's state; one hunting the player counts as fighting.
  auto state = [](const engine::Ref<engine::GameObject>& o) -> std::optional<RoleState> {
    // No state at all for a destroyed entry, as distinct from None, which a present object can
    // report.
    if (!o) return std::nullopt;
    return stateOf(*o);
  };
  wave_plan::Census c = wave_plan::census(gzList, state, RoleState::FindingPlayer, false);
  wave_plan::logCensus(c, killedCount, gzCount);
  if (c.alive == 0) {
    if (killedCount < gzCount)
      engine::World::get().invoke(*this, "CreateQGZ", wave_plan::kNextWaveDelay);
    else
      wave_plan::declareWin();
  }
  CheckAI(c.fighting, c.randomWalk, c.hide);
}

// Goes through the list once, filling the fighting quota, then roaming, then hiding, with at most
// one order per entry. With quotas 2, 1, 1 and counts 1, 0, 0, a list of one fighter and three
// with state None leaves the fighter alone, then sends the others to search, to roam and to hide.
void EliteQModeManager::CheckAI(int localFightingGZCount, int localRandomWalkGZCount,
                                int localHideGZCount) {
  int fighting = localFightingGZCount;
  int randomWalk = localRandomWalkGZCount;
  int hide = localHideGZCount;
  for (const auto& ref : gzList) {
    engine::GameObject* o = ref.get();
    if (!o) continue;
    RoleState s = stateOf(*o);
    // While this quota is open, an entry already fighting is passed over and not considered for
    // the later ones.
    if (fighting < fightingGZCount) {
      // An entry already searching is sent searching again, and counted again.
      if (s != RoleState::Fighting && s != RoleState::Die) {
        changeState(*o, RoleState::FindingPlayer);
        fighting += 1;
      }
    } else if (randomWalk < randomWalkGZCount) {
      if (s != RoleState::RandomWalk && s != RoleState::Die) {
        changeState(*o, RoleState::RandomWalk);
        randomWalk += 1;
      }
    } else if (hide < hideGZCount) {
      if (s != RoleState::Hide && s != RoleState::Die) {
        changeState(*o, RoleState::Hide);
        hide += 1;
      }
    }
  }
}
