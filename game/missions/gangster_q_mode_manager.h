#pragma once

#include <vector>

#include "engine/content/template_ref.h"
#include "engine/scene/ref.h"
#include "game/missions/wave_crew.h"

namespace engine {
class GameObject;
}

// The competitive mode's mission manager, a component of every map scene; the knife mode
// reaches it too but spawns nobody, so its empty waves follow one another every 3 s. It sends
// waves of terrorists until the mission's total has been killed; the terrorists' deaths report
// back to its census. Its skill (ai) is a menu setting. Main thread only.
class GangsterQModeManager : public WaveCrew<GangsterQModeManager> {
public:
  std::vector<engine::TemplateRef> gangsterAK47;
  std::vector<engine::TemplateRef> gangsterM4;

  // Gangsters to kill in the mission.
  static int gangstersCount;
  // Gangsters per mission (a menu setting).
  static int eCount;
  static engine::Ref<GangsterQModeManager> gangsterQModeManager;
  static void resetStatics();

  // Starts a mission.
  void CreateQGangsters();
  // Builds one wave (also the timed call "CreateQG").
  void CreateQG();
  // Spawns one gangster at the point (competitive mode only).
  void MakeGangsters(float x, float y, float z);
  // The census: the win or the next wave, then the quotas and the HUD.
  void CheckQGangsters();
  void CheckAI(int localFightingGCount, int localRandomWalkGCount, int localHideGCount);

  void awake() override;
  void onDestroy() override;

  static void describe(engine::ClassBuilder<GangsterQModeManager>& c);

private:
  engine::GameObject* spawn(float x, float y, float z);
};
