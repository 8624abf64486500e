/*
 * Takes a hostage from captive to follower. On each lateUpdate followStep may choose roleState
 * from the distance to the player, then animationStep turns roleState into requests to
 * HLocomotion. Rescued starts the stand-up, DoUp notices when it has played out and calls back
 * StandComplete, and from then on bRescued lets followStep steer. The player reference and the
 * go-voice state are static, so hostages share them.
 */
#include "game/missions/hostage.h"

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/missions/game_play_r.h"
#include "game/missions/hostage_rescue_mode_manager.h"
#include "game/state/game_manager_r.h"
#include "game/state/game_r.h"
#include "game/state/game_sound_res_play_r.h"

engine::Ref<engine::GameObject> Hostage::player;
bool Hostage::bPlayGo{};
float Hostage::playGoTime{};

void Hostage::resetStatics() {
  player.reset();
  bPlayGo = false;
  playGoTime = 0;
}

namespace {

constexpr int kUp = 0, kDown = 1, kStand = 2, kWalk = 3;
constexpr float kFollowDistance = 2.0f;
constexpr float kGoVoiceGap = 2.0f;
constexpr float kHelpMin = 2.0f, kHelpMax = 4.5f;

GameSoundResPlayR* sounds() {
  if (GameSoundResPlayR* r = GamePlayR::gameSoundResPlay.get()) return r;
  return GameSoundResPlayR::gameSoundResPlayR.get();
}

} // namespace

HLocomotion::HLocomotion(engine::Animator* animator, Hostage* owner)
    : m_animator(animator), m_owner(owner), m_iBLState(engine::Animator::paramId("iBLState")) {}

// Has to be repeated frame after frame, as animationStep does: early calls set the code, and the
// call that finds the layer in the state replaces it with -1.
void HLocomotion::request(const char* state, int code) {
  if (engine::Animator* a = m_animator.get())
    a->setInt(m_iBLState, a->currentState(0).isName(state) ? -1 : code);
}

void HLocomotion::DoStand() {
  request("Base Layer.stand", kStand);
}

void HLocomotion::DoDown() {
  request("Base Layer.down", kDown);
}

void HLocomotion::DoWalk() {
  request("Base Layer.walk", kWalk);
}

void HLocomotion::DoUp() {
  engine::Animator* a = m_animator.get();
  if (!a) return;
  engine::AnimatorStateInfo s = a->currentState(0);
  if (!s.isName("Base Layer.up")) {
    a->setInt(m_iBLState, kUp);
    bUp = true;
    return;
  }
  a->setInt(m_iBLState, -1);
  // bUp is set on the way into the state and cleared before the call, so later frames, with
  // normalizedTime still at 1 or more, do not report the same stand-up again.
  if (bUp && s.normalizedTime >= 1.0f) {
    bUp = false;
    if (m_owner) m_owner->StandComplete();
  }
}

void Hostage::describe(engine::ClassBuilder<Hostage>& c) {
  c.method("Rescued", &Hostage::Rescued).method("PlayHelpMe", &Hostage::PlayHelpMe);
}

void Hostage::start() {
  animator = gameObject()->get<engine::Animator>();
  hLocomotion = HLocomotion(animator.get(), this);
  player = engine::World::get().findWithTag("Player");
  hostageNav = gameObject()->get<engine::NavMeshAgent>();
  engine::World::get().invoke(*this, "PlayHelpMe",
                              engine::sharedRandom().range(kHelpMin, kHelpMax));
}

// Books itself again 2 to 4.5 s ahead whether or not a cry was heard, so cries come back when the
// sound is switched on. The loop ends at the first call after bRescued is set, which happens at
// the end of the stand-up, not in Rescued.
void Hostage::PlayHelpMe() {
  if (bRescued) return;
  if (GameSoundResPlayR* s = sounds())
    if (GameR::bSound)
      if (engine::AudioClipRef clip = s->GetHelpMe())
        engine::AudioSource::playClipAtPoint(clip, transform().position());
  engine::World::get().invoke(*this, "PlayHelpMe",
                              engine::sharedRandom().range(kHelpMin, kHelpMax));
}

void Hostage::Rescued() {
  roleState = HostageRoleState::Up;
}

void Hostage::StandComplete() {
  roleState = HostageRoleState::Stand;
  // Has to come before CheckHostage, which counts by this flag: set later, this hostage would
  // still count as captive and the last rescue could not win the mission.
  bRescued = true;
  if (HostageRescueModeManager* m = HostageRescueModeManager::hostageRescueModeManager.get())
    m->CheckHostage();
  if (GameSoundResPlayR* s = sounds())
    if (GameR::bSound)
      if (engine::AudioClipRef clip = s->GetThanks())
        engine::AudioSource::playClipAtPoint(clip, transform().position());
}

void Hostage::lateUpdate() {
  GameManagerR* gm = GameR::gameManager.get();
  if (GameR::gameState != GameState::GAMEPLAY && !(gm && gm->bGameOver)) return;
  // Runs before animationStep so that the pose requested fits this frame's distance.
  followStep();
  animationStep();
}

void Hostage::followStep() {
  if (!bRescued) return;
  engine::NavMeshAgent* a = hostageNav.get();
  if (!a || !player) return;
  glm::vec3 to = player->transform().position();
  a->setStopped(false);
  // Re-planned only when the player has moved on.
  if (!a->hasPath() || glm::length(a->destination() - to) > 0.5f) a->setDestination(to);
  // While a path is pending the remaining distance is not consulted and the hostage counts as
  // walking. Once halted, it is released and measured again on the next frame, so it sets off when
  // the player moves away.
  if (!a->pathPending() && a->remainingDistance() <= kFollowDistance) {
    a->setStopped(true);
    roleState = HostageRoleState::Stand;
  } else {
    roleState = HostageRoleState::Walk;
  }
}

void Hostage::animationStep() {
  switch (roleState) {
  case HostageRoleState::Stand:
    bPlayGo = false;
    hLocomotion.DoStand();
    break;
  case HostageRoleState::Up:
    hLocomotion.DoUp();
    break;
  case HostageRoleState::Down:
    hLocomotion.DoDown();
    break;
  case HostageRoleState::Walk: {
    hLocomotion.DoWalk();
    float now = engine::Time::time();
    // With the last voice at 10 s, a hostage that stands and walks off again at 11.5 s is silent
    // at first; the flag stays false, so the voice comes just after 12 s if it is still walking.
    if (!bPlayGo && now - playGoTime > kGoVoiceGap) {
      playGoTime = now;
      if (GameSoundResPlayR* s = sounds()) s->PlayGo();
      bPlayGo = true;
    }
    break;
  }
  }
}
