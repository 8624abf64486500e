/*
 * Runs a terrorist's two hostage jobs as a loop: seeking walks it to one hostage, nursing keeps it
 * there until the hostage is out of reach or the player comes into sight. The hostage list is
 * static and shared by all instances; the first seeker fills it and it stays until resetStatics,
 * so a new mission needs that call before its first seek.
 */
#include "game/missions/terrorist_for_resued_hostage.h"

#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/hostage_rescue_mode_manager.h"

std::vector<engine::Ref<engine::GameObject>> TerroristForResuedHostage::hostageObjs;
bool TerroristForResuedHostage::hostageObjsFound{};

void TerroristForResuedHostage::resetStatics() {
  hostageObjs.clear();
  hostageObjsFound = false;
}

namespace {

constexpr float kGuardReach = 1.0f;

} // namespace

void TerroristForResuedHostage::SeekHostageAi() {
  // From here on stateOnLostSight sends this fighter back to its hostage instead of after the
  // player.
  bNursedHostage = true;
  if (!hostageObjsFound) {
    hostageObjs.clear();
    for (engine::GameObject* o : engine::World::get().findAllWithTag("Hostage"))
      hostageObjs.emplace_back(o);
    hostageObjsFound = true;
  }
  std::vector<engine::GameObject*> live;
  for (auto& h : hostageObjs)
    if (h) live.push_back(h.get());
  if (live.empty()) return;
  // The pick is kept from call to call; a new one is drawn only when the reference is empty.
  if (!hostageTran)
    hostageTran = live[engine::sharedRandom().range(0, static_cast<int>(live.size()))];
  destination = hostageTran->transform().position();
  resumeTo(destination);
  if (reachedAgentDestination(kGuardReach)) {
    stopAgent();
    ChangeRoleState(RoleState::NurseHostage);
  }
  if (seesPlayer() && nearPlayer()) ChangeRoleState(RoleState::Fighting);
}

void TerroristForResuedHostage::NurseHostage() {
  bNursedHostage = true;
  if (seesPlayer()) {
    ChangeRoleState(RoleState::Fighting);
    RandomDestination();
  } else if (!reachedAgentDestination(kGuardReach)) {
    ChangeRoleState(RoleState::SeekHostage);
  }
}

void TerroristForResuedHostage::countDeath(bool headShot) {
  if (headShot) HostageRescueModeManager::headshots += 1;
  HostageRescueModeManager::killedCount += 1;
  if (HostageRescueModeManager* m = HostageRescueModeManager::hostageRescueModeManager.get())
    m->CheckQGangsters();
}
