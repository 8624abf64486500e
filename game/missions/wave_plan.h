#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/template_ref.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/missions/numerical_factory.h"
#include "game/missions/role_i.h"
#include "game/missions/terrorist.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_mode.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"
#include "ui/ingame/over_ui.h"
#include "ui/ingame/play_ui.h"
#include "ui/ingame/qdt.h"

// The wave algorithm that the competitive, hostage-rescue and bomb-defusal managers share: a
// wave of two to five terrorists on distinct points of the map's "FreePoint" group, state
// quotas by the mode's skill, a census after every spawned wave and every death, and the next
// wave 3 s after one is cleared (a timed call of the manager's "CreateQG"). A manager type M
// names its counters as statics (curWave, killedCount, gangstersCount, ai) and holds
// gangstersList, gPoints, gCountOneWave and the quotas as fields. Main thread only.
namespace wave_plan {

constexpr double kNextWaveDelay = 3.0;

// The size and state quotas of one wave.
struct Quotas {
  int size = 0;
  int fighting = 0;
  int randomWalk = 0;
  int hide = 0;
};

// Draws the quotas of a wave of `size` for `skill` (0..100). The roaming and hiding quotas keep the
// previous wave's values when the wave leaves no gangster for them.
inline Quotas drawQuotas(int size, float skill, int previousRandomWalk, int previousHide) {
  engine::Random& r = engine::sharedRandom();
  Quotas q;
  q.size = size;
  float cap = std::min(skill * 0.1f + 1.0f, static_cast<float>(q.size));
  q.fighting = static_cast<int>(r.range(1.0f, cap));
  q.randomWalk = previousRandomWalk;
  q.hide = previousHide;
  if (q.size - q.fighting >= 1)
    q.randomWalk = static_cast<int>(
        r.range(1.0f, std::min(cap, static_cast<float>(q.size - q.fighting)) + 0.1f));
  if (q.size - q.fighting - q.randomWalk >= 1)
    q.hide = static_cast<int>(r.range(
        1.0f, std::min(cap, static_cast<float>(q.size - q.fighting - q.randomWalk)) + 0.1f));
  return q;
}

// The same for a wave of two to five.
inline Quotas draw(float skill, int previousRandomWalk, int previousHide) {
  int size = engine::sharedRandom().range(2, 6);
  return drawQuotas(size, skill, previousRandomWalk, previousHide);
}

// The counts of a census.
struct Census {
  int alive = 0;
  int fighting = 0;
  int randomWalk = 0;
  int hide = 0;
  // Guards of a hostage (nursing or seeking one); counted only where hostages count.
  int nursing = 0;
};

inline Terrorist* terroristOf(const engine::Ref<engine::GameObject>& o) {
  return o ? o->get<Terrorist>() : nullptr;
}

// Counts the living opponents of a list by state. `stateOf(entry)` reads an entry's state, or
// gives nothing for an entry to skip (destroyed, or not an opponent of this kind); `fighting`
// is the state that counts as fighting. With `hostageJobs` the guards of a hostage count as
// nursing.
template <class StateOf>
Census census(const std::vector<engine::Ref<engine::GameObject>>& list, StateOf stateOf,
              RoleState fighting, bool hostageJobs) {
  Census c;
  for (const auto& o : list) {
    std::optional<RoleState> s = stateOf(o);
    if (!s || *s == RoleState::Die) continue;
    c.alive += 1;
    if (*s == fighting)
      c.fighting += 1;
    else if (*s == RoleState::Hide)
      c.hide += 1;
    else if (*s == RoleState::RandomWalk)
      c.randomWalk += 1;
    else if (hostageJobs && (*s == RoleState::NurseHostage || *s == RoleState::SeekHostage))
      c.nursing += 1;
  }
  return c;
}

// The census of a list of terrorists, skipping destroyed entries.
inline Census census(const std::vector<engine::Ref<engine::GameObject>>& list, bool hostageJobs) {
  auto stateOf = [](const engine::Ref<engine::GameObject>& o) -> std::optional<RoleState> {
    if (Terrorist* t = terroristOf(o)) return t->roleState;
    return std::nullopt;
  };
  return census(list, stateOf, RoleState::Fighting, hostageJobs);
}

// Fills the quotas over the list in order, from the counted numbers: the first gangsters get
// the fighting quota, the next the roaming and then the hiding one. With `hostageJobs`, while
// no gangster guards a hostage the next one in the list is sent to seek one first.
inline void fillQuotas(const std::vector<engine::Ref<engine::GameObject>>& list, const Quotas& q,
                       Census c, bool hostageJobs) {
  for (const auto& o : list) {
    Terrorist* t = terroristOf(o);
    if (!t) continue;
    RoleState s = t->roleState;
    if (hostageJobs && c.nursing <= 0) {
      if (s != RoleState::Die && s != RoleState::NurseHostage && s != RoleState::SeekHostage) {
        t->ChangeRoleState(RoleState::SeekHostage);
        c.nursing = 1;
      }
      continue;
    }
    if (c.fighting < q.fighting) {
      if (s != RoleState::Fighting && s != RoleState::Die) {
        t->ChangeRoleState(RoleState::Fighting);
        c.fighting += 1;
      }
    } else if (c.randomWalk < q.randomWalk) {
      if (s != RoleState::RandomWalk && s != RoleState::Die) {
        t->ChangeRoleState(RoleState::RandomWalk);
        c.randomWalk += 1;
      }
    } else if (c.hide < q.hide) {
      if (s != RoleState::Hide && s != RoleState::Die) {
        t->ChangeRoleState(RoleState::Hide);
        c.hide += 1;
      }
    }
  }
}

// Spawns one terrorist of a random gun at `at`: the AK47 or the M4 templates, one at a random
// index; the tags, the gun type and the mode's difficulty are set. Null (logged) when the
// chosen array is empty or the template carries no Terrorist.
inline engine::GameObject* spawnTerrorist(const std::vector<engine::TemplateRef>& ak47,
                                          const std::vector<engine::TemplateRef>& m4, glm::vec3 at,
                                          GameMode mode, float skill) {
  engine::Random& r = engine::sharedRandom();
  int a = r.range(0, 2);
  const std::vector<engine::TemplateRef>& pool = a == 1 ? m4 : ak47;
  if (pool.empty()) {
    engine::log::warning(std::string("no gangster templates for the ") + (a == 1 ? "M4" : "AK47"));
    return nullptr;
  }
  const engine::TemplateRef& tpl = pool[r.range(0, static_cast<int>(pool.size()))];
  if (!tpl) {
    engine::log::warning("an empty gangster template");
    return nullptr;
  }
  engine::GameObject* o = engine::World::get().instantiate(tpl, at, glm::quat(1, 0, 0, 0));
  Terrorist* t = o ? o->get<Terrorist>() : nullptr;
  if (!t) {
    engine::log::warning("a gangster template without a Terrorist");
    if (o) engine::World::get().destroy(o);
    return nullptr;
  }
  t->SetGType(a == 1 ? GType::GTM4 : GType::GTAK47);
  RoleI::SetPlayerTag("Player");
  RoleI::SetTowardTag("TowardTo");
  NumericalFactory::EquipZombieNumerical(*t, false, mode, skill);
  return o;
}

// The census's win: the game manager's flags and the result screen, once per mission.
inline void declareWin() {
  if (OverUI::missionEnded()) return;
  if (GameManagerR* gm = GameR::gameManager.get()) {
    if (gm->bGameOver && !gm->bWin) return;
    gm->bGameOver = true;
    gm->bWin = true;
  }
  if (OverUI* over = OverUI::overUIScript.get()) over->ShowGameOver(0);
}

inline void refreshHud() {
  if (PlayUI* hud = PlayUI::playUIScript.get()) hud->updatePlayData();
}

inline void logCensus(const Census& c, int kills, int total) {
  engine::log::info("census alive " + std::to_string(c.alive) + " fighting " +
                    std::to_string(c.fighting) + " roaming " + std::to_string(c.randomWalk) +
                    " hiding " + std::to_string(c.hide) + " kills " + std::to_string(kills) + "/" +
                    std::to_string(total));
}

// Builds one wave of manager M: clears the scene's opponents, announces the wave, draws its
// quotas, spawns on distinct points (`spawn(position)` returns the new object or null) and runs
// the manager's census. A map without points spawns nothing and runs no census.
template <class M, class Spawn> void buildWave(M& m, bool nextWaveSound, Spawn spawn) {
  if (GameManagerR* gm = GameR::gameManager.get()) gm->ClearAll();
  M::curWave += 1;
  m.gangstersList.clear();
  if (QDT* q = QDT::qdt.get()) q->ShowRounds(std::to_string(M::curWave));
  if (nextWaveSound) {
    GameSoundResPlayR* s = GamePlayR::gameSoundResPlay.get();
    if (!s) s = GameSoundResPlayR::gameSoundResPlayR.get();
    if (s) s->PlayNextWave();
  }
  Quotas q = draw(static_cast<float>(M::ai), m.randomWalkGCount, m.hideGCount);
  m.gCountOneWave = q.size;
  m.fightingGCount = q.fighting;
  m.randomWalkGCount = q.randomWalk;
  m.hideGCount = q.hide;
  m.gPoints.clear();
  for (engine::GameObject* p : RoleI::mapPointGroup("FreePoint")) m.gPoints.emplace_back(p);
  if (m.gPoints.empty()) return;
  int n = std::min(q.size, M::gangstersCount - M::killedCount);
  std::vector<engine::GameObject*> free;
  for (auto& p : m.gPoints)
    if (p) free.push_back(p.get());
  for (int i = 0; i < n && !free.empty(); ++i) {
    int pick = engine::sharedRandom().range(0, static_cast<int>(free.size()));
    glm::vec3 at = free[pick]->transform().position();
    if (engine::GameObject* o = spawn(at)) m.gangstersList.emplace_back(o);
    free.erase(free.begin() + pick);
  }
  m.CheckQGangsters();
}

} // namespace wave_plan
