#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/content/template_ref.h"
#include "engine/scene/ref.h"
#include "game/missions/wave_crew.h"

namespace engine {
class GameObject;
}

// The bomb-defusal mode's mission manager, a component of every map scene: the shared waves
// of TerroristForBreakBomb opponents on the level's clock; the mission is won at the census
// after the level's last kill. The bombs are the scene's own (BreakBomb). Main thread only.
class BreakBombModeManager : public WaveCrew<BreakBombModeManager> {
public:
  // Bombs placed by CreateBombs, which nothing calls: it stays empty.
  std::vector<engine::Ref<engine::GameObject>> bombsList;
  std::vector<engine::TemplateRef> gangsterAK47;
  std::vector<engine::TemplateRef> gangsterM4;
  engine::TemplateRef bombPref;
  engine::Ref<engine::GameObject> player;
  // A bomb mission was started by this scene's manager: the bombs explode only in its loss.
  bool missionStarted = false;

  static int gangstersCount;
  static int needBreakBombCount;
  static int hasBreakedBombCount;
  static float timeLimit;
  static int curSelectLevel;
  // The player is defusing a bomb; set and cleared by the weapon's aim check.
  static bool breakingBomb;
  static engine::Ref<BreakBombModeManager> breakBombModeManager;
  static void resetStatics();

  void CreateQGangsters();
  void CreateQG();
  void MakeGangsters(float x, float y, float z);
  // True when it declared the win.
  bool CheckQGangsters();
  void CheckAI(int localFightingGCount, int localRandomWalkGCount, int localHideGCount);
  void CreateBombs();
  bool CheckQGangsters2() const;
  static float Distance2Pos(glm::vec3 a, glm::vec3 b);
  // A bomb mission was started in the scene now loaded.
  static bool missionRunsHere();

  void awake() override;
  void onDestroy() override;

  static void describe(engine::ClassBuilder<BreakBombModeManager>& c);

private:
  engine::GameObject* spawn(glm::vec3 at);
};
