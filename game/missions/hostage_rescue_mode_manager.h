#pragma once

#include <vector>

#include "engine/content/template_ref.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"
#include "game/missions/wave_crew.h"

namespace engine {
class GameObject;
}

// The hostage-rescue mode's mission manager, a component of every map scene: waves of guards
// (the shared wave algorithm, one guard at a time sent to a hostage), the hostages placed on
// the map's "BombBreak" points, the 2.5 m rescue watcher and the win by whichever comes last
// of the final kill and the final rescue. Main thread only.
class HostageRescueModeManager : public WaveCrew<HostageRescueModeManager> {
public:
  std::vector<engine::Ref<engine::GameObject>> hostagesList;
  std::vector<engine::TemplateRef> gangsterAK47;
  std::vector<engine::TemplateRef> gangsterM4;
  engine::TemplateRef hostagePref;
  engine::Ref<engine::GameObject> player;

  static int gangstersCount;
  static int needRescueHostageCount;
  static int hasRescueHostageCount;
  static float timeLimit;
  static int curSelectLevel;
  // The player is at an unfreed hostage and the rescue bar runs.
  static bool rescueingHostag;
  static engine::Ref<HostageRescueModeManager> hostageRescueModeManager;
  static void resetStatics();

  void CreateQGangsters();
  void CreateQG();
  void MakeGangsters(float x, float y, float z);
  // True when it ended its work at a cleared last wave.
  bool CheckQGangsters();
  void CheckAI(int localFightingGCount, int localRandomWalkGCount, int localHideGCount,
               int localNursedHostageCount);
  void CreateHostages();
  // Called by a hostage that has stood up free; true when none is left to free.
  bool CheckHostage();
  bool CheckQGangsters2() const;
  bool CheckHostage2() const;
  static float Distance2Pos(glm::vec3 a, glm::vec3 b);
  // The rescue watcher, a sequence started by name.
  engine::Routine CheckRescuedHostage();

  void awake() override;
  void onDestroy() override;

  static void describe(engine::ClassBuilder<HostageRescueModeManager>& c);

private:
  engine::GameObject* spawn(glm::vec3 at);
};
