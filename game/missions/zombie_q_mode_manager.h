#pragma once

#include <vector>

#include "engine/content/template_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
}

class ZombieQ;
enum class ZMB : int;
enum class ZType : int;

// The zombie mode's mission manager, a component of every map scene: the crystal is placed on
// the map's "DestroyObjPos", then waves of first-phase zombies, second-phase zombies and, after
// a warning, bosses come until the level's total has been killed. The zombies' deaths report
// back to its census, which only counts (no state quotas). Main thread only.
class ZombieQModeManager : public engine::Component {
public:
  // Every zombie spawned in the mission.
  std::vector<engine::Ref<ZombieQ>> zombiesList;
  std::vector<engine::TemplateRef> zombies1;
  std::vector<engine::TemplateRef> zombies2;
  std::vector<engine::TemplateRef> bosss;
  int zCountOneWave = 0;
  // The crystal, created on the crystal's spot.
  engine::TemplateRef destroyEffect;

  // The level chosen in the menus (raised by the result screen on a win).
  static int curSelectLevel;
  // The crystal's spot, the zombies' target.
  static engine::Ref<engine::GameObject> destroyObjPos;
  // Zombies of the first phase, of the second phase, and bosses of the level.
  static int zombiesCount;
  static int mediumBossCount;
  static int bossCount;
  static int curWave;
  static int headshots;
  static int killedCount;
  static float crystalBlood;
  static float fullCrystalBlood;
  // Engine time at the mission start.
  static float playTime;
  static engine::Ref<ZombieQModeManager> zombieQModeManager;
  static void resetStatics();

  // Starts a mission.
  void CreateQZombies();
  // Builds one wave (also the timed call "CreateQZ").
  void CreateQZ();
  // The census after a death: the next wave once all are down, or the win.
  void CheckQZombies();

  // Zombies to kill in the mission.
  static int totalCount() { return zombiesCount + mediumBossCount + bossCount; }
  // A mission started in this scene: what the crystal watcher guards.
  bool missionStarted() const { return m_started; }

  void awake() override;
  void onDestroy() override;

  static void describe(engine::ClassBuilder<ZombieQModeManager>& c);

private:
  void spawn(const std::vector<engine::TemplateRef>& pool, int n, ZMB zmb, ZType zType,
             const std::vector<engine::GameObject*>& points);

  bool m_started = false;
};

// The crystal watcher, a component of every map scene: ends a zombie mission started in this
// scene, once, on the first frame the crystal's health is below zero, and publishes the
// crystal's health as a fraction when it changes. Main thread only.
class TargetCamera : public engine::Component {
public:
  float rotationSpeed = 30;
  // The crystal's health last published.
  float preBlood = 0;
  // The crystal stands.
  bool bLive = true;

  // The crystal's health as a share of its full health, for a health bar.
  static float sliderValue;
  static void resetStatics();

  void update() override;

  static void describe(engine::ClassBuilder<TargetCamera>& c);
};
