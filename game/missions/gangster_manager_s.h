#pragma once

#include <vector>

#include "engine/content/template_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The sniper mode's mission manager, a component of every map scene. It starts the mission
// when the mode manager dispatches to it, announces the waves and places their gangsters 3 s
// later, and hands out medical packs to a wounded player. The win check runs in the gangster's
// death step, which calls back into onGangsterDied. Main thread only.
class GangsterManagerS : public engine::Component {
public:
  // The scene's manager; set when the component is created, empty outside a map scene.
  static engine::Ref<GangsterManagerS> gangsterManagerScript;
  // Gangsters killed in this mission.
  static int gCountKilled_DefaultMode;
  // Gangsters to kill in this level: the level plus 2, at most 500.
  static int gCountOneLevel_DefaultMode;
  // Size of the latest wave (4 or 5); kept between missions.
  static int gCountOneWave_DefaultMode;
  // Engine time (seconds) at which the mission timer was started.
  static float playTime;
  // The level being played; -1 while none was chosen. Kept for the whole run.
  static int curSelectLevel;
  // Length of the mission timer in seconds.
  static float timeLimit;
  // Gangsters killed by a head shot in this mission.
  static int headshots;
  // The statics' values before any mission.
  static void resetStatics();

  // The gangster template that every wave copies.
  engine::TemplateRef gangster;
  // Number of the current wave, 1-based once the first wave is announced.
  int curWave = 0;
  // The medical-pack template.
  engine::TemplateRef medical;
  // Time of the last medical draw; 0 until the first frame of play.
  float makeMedicalTime = 0;
  // A medical pack is due.
  bool bMakeMedical = false;

  // Starts a sniper mission for curSelectLevel on the current map.
  void makeGangsters();
  // Announces the next wave; its gangsters are placed 3 s later.
  void makeGangstersWaveDefaultMode();
  // Places the announced wave (the timed call "makeGangstersWaveDelay").
  void makeGangstersWaveDelay();
  // Destroys the bodies of the last wave and any gangster still alive.
  void clearDieGangsters();
  // The medical-pack step, run once per frame.
  void MakeMedical();
  // The gangster's death step calls this after counting the kill and re-tagging the body:
  // the next wave when no gangster is left and the quota is not reached, else the win.
  void onGangsterDied();

  // The sniper position index of a level on a map with `playerPosCount` positions. A level below
  // 1 counts as 1 and a map without positions uses position 0.
  static int positionIndex(int level, int playerPosCount);
  // Position index of curSelectLevel on the current map.
  static int currentPositionIndex();
  // "Map" n / "Pos" k / `child` under the object tagged "GenerateGangstersPoints" for the
  // current map and level; null (logged) when a node is missing.
  static engine::GameObject* levelPointGroup(const char* child);
  // "Map" n / "PlayerPos" k under the object tagged "PlayerPosition": the player's stand point
  // for the current map and level; null when missing.
  static engine::GameObject* playerStandPoint();
  // A group object and all its descendants, depth first: the points it stands for.
  static std::vector<engine::GameObject*> collectPoints(engine::GameObject* group);

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void describe(engine::ClassBuilder<GangsterManagerS>& c);
};
