#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/missions/gangster_state_s.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class ParticleSystem;
class Transform;
} // namespace engine

// The sniper-mode opponent: a state machine on a navigation agent that strolls about until the
// mission's alert, then fights (a quota at a time) or takes cover, shoots the player when it
// sees him, reloads and searches for him. It takes the player's hits as "ApplyDamage" with a
// head-shot flag and its death pays coins, counts the kill and runs the mission's win check.
// The point lists and the player links are shared by every gangster through statics.
// Main thread only.
class GangsterS : public engine::Component {
public:
  // --- template links ---
  engine::Ref<engine::GameObject> fireEffect;
  engine::Ref<engine::ParticleSystem> fireEffectParticleSystem;
  engine::Ref<engine::GameObject> ak47ShootPos;
  engine::Ref<engine::GameObject> shotGunShootPos;
  // The muzzle of the gun carried.
  engine::Ref<engine::GameObject> shootPos;
  engine::Ref<engine::GameObject> ak47Obj;
  engine::Ref<engine::GameObject> shotGunObj;
  // The body mesh that receives the skin texture.
  engine::Ref<engine::GameObject> bfObj;

  // --- state ---
  // Changed only through enter(); tests set it directly to stage a state.
  GangsterStateS gState = GangsterStateS::Idle;
  IDLE gIdle = IDLE::None;
  READYFIGHT gReadyFight = READYFIGHT::None;
  HIDE gHide = HIDE::None;
  FIGHTING gFighting = FIGHTING::None;
  FINDINGPLAYER gFindingPlayer = FINDINGPLAYER::None;
  RELOAD gReload = RELOAD::None;
  DIE gDie = DIE::None;
  GunType gunType = GunType::ShotGun;

  float gBlood = 100;
  // The reciprocal of the starting health, turning health into a fraction.
  float maxBlood = 0.01f;
  // Multiplier on the damage received.
  float defense = 1;
  // Damage of one hit on the player.
  float attackforce = 5;
  // Chance that a shot hits.
  float hitPlayRandom = 0.5f;
  engine::Ref<engine::NavMeshAgent> man;
  engine::Ref<engine::GameObject> moveTarget;
  // The hiding point, chosen once for the gangster's life.
  engine::Ref<engine::GameObject> hideTarget;
  // Start and length of the current stand, pose or search leg (seconds).
  float starTime = 0;
  float TIMELONG = 10.5f;
  // Time of the last shot; 0 = none in this burst.
  float beginShootTime = 0;
  float shootTimeInterval = 10;
  float bulletsPerClip = 20;
  // Time of the last pose step.
  float DoPlayTime = 0;
  // Hits taken, the basis of the coins.
  int hitedCount = 0;
  // False: every fighting pose chosen is a moving one.
  bool bShootPlayer = true;

  // --- shared by every gangster ---
  static CrossFireState crossFireState;
  static std::vector<engine::Ref<engine::GameObject>> gangsterPoints;
  static std::vector<engine::Ref<engine::GameObject>> hidePoints;
  // Whether the point lists were read since the mission start cleared them.
  static bool pointsLoaded;
  // Fighting quota of the wave.
  static int fightingGCount;
  // Gangsters the alert step sent to fight in this wave.
  static int hasFightingGCount;
  // Chance that a fighting pose is a moving one.
  static float moveFight;
  // The player stands above the gangsters: fighting poses aim up.
  static bool bLookDownMap;
  static engine::Ref<engine::GameObject> playerObj;
  // The object tagged "TowardTo": what gangsters face, aim at and test sight to.
  static engine::Ref<engine::GameObject> towardPlayer;
  // The shared values before any mission.
  static void resetStatics();

  // The wave's fighting counter back to 0.
  static void ResetGangster();
  // Forgets the point lists so the next gangster created reads them again.
  static void clearPoints();

  // The player's hit, with the head-shot flag.
  void ApplyDamage(bool headShot);
  // Sent by the animation driver when the reload clip has played.
  void ReloadComplete();

  // The one place where gState changes. Entering FindingPlayer from another state writes the
  // "noplayer" line with the tag of what hid the player; a fighter (Fighting or Reload) that dies
  // gives its place in the wave's quota back; entering Reload restarts the shot timer, so the
  // refilled clip's first shot waits a full interval.
  void enter(GangsterStateS next, const std::string& blockerTag = {});

  // What the line from the muzzle to the aim point meets.
  struct Sight {
    // Nothing, or the player, is the first thing on the line.
    bool inSight = false;
    // The tag of what else is first on the line. Neither is set when there is no aim point or
    // muzzle to test from.
    std::optional<std::string> blocker;
  };

  // Steps exposed for tests and for the driver's order.
  void poseStep();
  void navigationStep();
  void alertStep();
  // A query: the caller acts on a blocked line (the gangster starts searching).
  Sight sightTest() const;
  void shootingStep();

  void start() override;
  void update() override;

  static void describe(engine::ClassBuilder<GangsterS>& c);

private:
  void applyLevelStats();
  void idleNavigation();
  void hideNavigation();
  void fightNavigation();
  void searchNavigation();
  // Turns towards the aim point; returns the heading change in degrees.
  float turnToPlayer(float factor);
  void drawShootInterval();
  void play(const char* clip);
  void die(bool headShot);
  void walkTo(engine::GameObject* target, float speed);
  void clearMoveTarget();
  void stopAgent();
  bool arrivedGround() const;
  static void findPlayer();

  // The point the agent was last sent to, so a walk is not re-planned every frame.
  engine::Ref<engine::GameObject> m_walkTarget;
  bool m_hasDestination = false;
  // The argument of the pose message, sent every frame: its text buffer is kept between calls.
  engine::MessageArg m_playArg = std::string();
};
