#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/content/template_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/missions/role_state.h"
#include "game/missions/wave_score.h"

namespace engine {
class GameObject;
}

// The elite mode's mission manager, a component of every map scene: endless waves that mix
// zombies and terrorists, each larger and its terrorists stronger than the last, until the
// player dies. Seven in ten opponents are zombies, which keep their template's stats and start
// idle; the terrorists get the wave's numbers. Every death of an opponent of the wave, zombie
// or terrorist, raises this manager's counters and runs its census; the census and its quotas
// steer the zombies through RoleImp and the terrorists through RoleI. A wave built by the
// timed call waits for its first death before it is steered. Main thread only.
class EliteQModeManager : public engine::Component, public WaveScore<EliteQModeManager> {
public:
  // Opponents of the current wave.
  std::vector<engine::Ref<engine::GameObject>> gzList;
  std::vector<engine::TemplateRef> gangsterAK47;
  std::vector<engine::TemplateRef> gangsterM4;
  // Zombie templates; a template's index is the zombie's ZType.
  std::vector<engine::TemplateRef> zombies;
  // Spawn points of the current wave.
  std::vector<engine::Ref<engine::GameObject>> gPoints;
  int curWave = 0;
  int gzCountOneWave = 0;
  int fightingGZCount = 0;
  int randomWalkGZCount = 0;
  int hideGZCount = 0;

  // Opponents to kill in the mission; out of reach, so the mission never ends by kills.
  static int gzCount;
  static engine::Ref<EliteQModeManager> eliteQModeManager;
  static void resetStatics();

  // Starts a mission.
  void CreateQGAndZ();
  // Builds one wave (also the timed call "CreateQGZ").
  void CreateQGZ();
  // Spawns one opponent at the point: a zombie seven times in ten, else a terrorist.
  void MakeGAndZ(float x, float y, float z);
  void MakeGangster(float x, float y, float z);
  void MakeZombie(float x, float y, float z);
  // The census: the next wave once this one is cleared, then the quotas.
  void CheckQAndC();
  void CheckAI(int localFightingGZCount, int localRandomWalkGZCount, int localHideGZCount);

  // Opponents of the current wave still alive; what the census counts.
  int aliveCount() const;

  void awake() override;
  void onDestroy() override;

  static void describe(engine::ClassBuilder<EliteQModeManager>& c);

  // The state of an entry (its zombie's or its terrorist's); None for an entry without one.
  static RoleState stateOf(const engine::GameObject& o);
  static void changeState(engine::GameObject& o, RoleState rs);

private:
  engine::GameObject* spawnGangster(glm::vec3 at);
  engine::GameObject* spawnZombie(glm::vec3 at);
};
