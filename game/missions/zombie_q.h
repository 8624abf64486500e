#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/scene/ref.h"
#include "game/missions/role_imp.h"

namespace engine {
class Animation;
class AudioSource;
} // namespace engine

class ZBSound;

// A zombie's rank; a boss keeps its body after death.
enum class ZMB : int { Zombie = 0, MediumBoss = 1, Boss = 2 };
// The template kind; it chooses the clip names and speeds.
enum class ZType : int { Zombie1 = 0, Zombie2 = 1, Boss = 2 };

// The zombie or boss of the clip-animation family. In the zombie mode it walks to the crystal
// and hits it, turns on the player who comes within 4 m or into view, and drops everything for
// a decoy while one lies in the map; in the elite mode it hunts the player. Its blows land when
// its attack clip starts (ZombieQAnim). Main thread only.
class ZombieQ : public RoleImp {
public:
  using Base = RoleImp;

  ZMB zmb = ZMB::Zombie;
  ZType zType = ZType::Zombie1;
  // Time of the last hit reaction, and the least time before the next one.
  float preHitTime = 0;
  float hitTimeInterval = 1;
  engine::Ref<ZBSound> zbSound;
  // Range of the delay between roars (seconds).
  glm::vec2 roarTime{7.0f, 15.0f};

  void PlayFightingDestroyAi() override;
  void PlayFightingEggAi() override;
  void PlayFindingDestroyAi() override;
  void PlayFindingEggAi() override;
  void PlayIdleAi() override;
  void PlayHideAi() override;
  void PlayFightingAi() override;
  void PlayReadyFightAi() override;
  void PlayRandomWalkAi() override;
  void PlayFindingPlayerAi() override;
  void Killed(bool headShot) override;

  // A blow at the player: every blow lands.
  void ApplyDamagePlayer();
  // A blow at the crystal.
  void ApplyDamageCrystal();
  // The hit-reaction throttle.
  void CheckPlayHitAnim();
  // Receiver of "HitedComplete" from the animation driver.
  void HitedComplete();

  void SetZType(ZType t) { zType = t; }
  ZType GetZType() const { return zType; }
  void SetZmb(ZMB m) { zmb = m; }
  ZMB GetZmb() const { return zmb; }
  void SetRoarTime(int from, int to) {
    roarTime = {static_cast<float>(from), static_cast<float>(to)};
  }

  void start() override;
  void lateUpdate() override;

  static void describe(engine::ClassBuilder<ZombieQ>& c);

private:
  // The decoy pulls every living zombie; without one, back to the crystal.
  void decoyOverride();
  void walkTo(glm::vec3 to);
  // Arrived at the walk target: within reach of the agent's destination.
  bool arrived() const;
};

// The clip player of a zombie: loops walking and idling, plays the hit clip at once and the
// attack clip once per blow, and tells the zombie when a hit clip has run out
// ("HitedComplete"). Main thread only.
class ZombieQAnim : public engine::Component {
public:
  std::string preAimName;
  // The hit clip is playing.
  bool bHited = false;
  engine::Ref<ZombieQ> zombieQ;
  engine::Ref<ZBSound> zbSound;
  // Time the last attack clip started.
  float fTime = 0;

  void playAnimByName(const std::string& name);

  void awake() override;
  void update() override;

  static void describe(engine::ClassBuilder<ZombieQAnim>& c);

private:
  engine::Ref<engine::Animation> m_animation;
};

// A zombie's voice: roars at random intervals, attack, hit and death sounds; at its death an
// ordinary zombie's whole object is removed here. Main thread only.
class ZBSound : public engine::Component {
public:
  engine::Ref<engine::AudioSource> zombieAudio;
  engine::Ref<engine::AudioSource> zombieAttackAudio;
  engine::Ref<engine::AudioSource> zombieHitedAudio;
  std::vector<engine::AudioClipRef> zombieSound;
  std::vector<engine::AudioClipRef> zombieDie;
  std::vector<engine::AudioClipRef> zombieAttack;
  engine::AudioClipRef hited;
  engine::Ref<ZombieQ> zombieQ;
  // The death sound was played.
  bool bDeath = false;

  // A roar, then the next one (timed call "ZombieSound"); stops for good with the sound off.
  void ZombieSound();
  void ZombieAttackSound();
  void ZombieHitedSound();
  void ZombieDieSound();

  void awake() override;
  void update() override;

  static void describe(engine::ClassBuilder<ZBSound>& c);

private:
  void scheduleRoar();
};
